#include "app/DebugConnection.h"

#include <cstdio>
#include <cstring>

#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "script/GlobalScriptState.h"

namespace zubo {
namespace {

DebugConnection* g_connection = nullptr;

// Said on standard error only: through the log it would go to the very
// connection that failed, or to listeners that did not ask for it.
void TellFailure(const std::string& text) {
    std::fprintf(stderr, "Debug connection: %s\n", text.c_str());
    std::fflush(stderr);
}

void RunFromTool(const std::string& text) {
    if (GlobalScriptState* scripts = GetGlobalScriptState()) {
        scripts->RunString(text, true);
    } else {
        Log::Text(text);
    }
}

}  // namespace

std::optional<std::uint32_t> ParseIPv4(const std::string& text) {
    std::uint32_t address = 0;
    std::size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        std::size_t digits = 0;
        unsigned value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
        address = address << 8 | value;
    }
    if (pos != text.size()) return std::nullopt;
    return address;
}

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

std::optional<DebugPeer> ChoosePeer(const DebugSettings& settings, std::string& why) {
    const std::optional<std::uint32_t> address = ParseIPv4(settings.ipAddress);
    if (!address) {
        why = "\"" + settings.ipAddress + "\" is no IPv4 address";
        return std::nullopt;
    }
    if (settings.port == 0) {
        why = "no port";
        return std::nullopt;
    }
    if (!IsLoopback(*address) && !settings.allowRemote) {
        why = settings.ipAddress + " is not this machine (set allow_remote = true to connect to it)";
        return std::nullopt;
    }
    return DebugPeer{*address, settings.port};
}

DebugConnection::DebugConnection(std::unique_ptr<platform::TcpConnection> connection, Runner run)
    : connection_(std::move(connection)), run_(run ? std::move(run) : Runner(RunFromTool)) {}

DebugConnection::~DebugConnection() { Log::RemoveListener(this); }

std::unique_ptr<DebugConnection> DebugConnection::Start(const std::string& settingsPath) {
    std::unique_ptr<platform::TcpConnection> connection;
    LuaDataFile file;
    // A missing or broken file has been warned about: no console, no more said.
    if (file.Open(ResolveOrKeep(settingsPath))) {
        DebugSettings settings;
        char address[255] = "";
        if (file.GetString("ipAddress", address, sizeof address)) settings.ipAddress = address;
        file.GetNumber("port", settings.port);
        file.GetBoolean("allow_remote", settings.allowRemote);
        std::string why;
        if (const std::optional<DebugPeer> peer = ChoosePeer(settings, why)) {
            connection = platform::ConnectTcp(peer->address, peer->port, kConnectTimeoutMs, why);
            if (!connection)
                TellFailure("cannot connect to " + settings.ipAddress + ":" + std::to_string(settings.port) +
                            ": " + why);
        } else {
            TellFailure(why);
        }
    }
    // Only a connection that was made listens: the log of a game without a
    // console stays on standard error.
    auto debug = std::make_unique<DebugConnection>(std::move(connection));
    if (debug->Connected()) Log::AddListener(debug.get());
    return debug;
}

bool DebugConnection::Poll() {
    if (!attached_ || !connection_) return false;
    char buffer[kReadSize];
    const long got = connection_->Receive(buffer, sizeof buffer);
    if (got == 0) return false;
    if (got < 0) {
        // The log goes back to standard error.
        Log::RemoveListener(this);
        connection_.reset();
        TellFailure("the tool closed the connection");
        return false;
    }
    // The text ends at the last byte read, or at a NUL byte before it.
    const std::size_t length = strnlen(buffer, static_cast<std::size_t>(got));
    run_(std::string(buffer, length));
    return true;
}

void DebugConnection::Receive(const char* text) {
    if (connection_) connection_->Send(text, std::strlen(text));
}

DebugConnection* GetDebugConnection() { return g_connection; }
void SetDebugConnection(DebugConnection* connection) { g_connection = connection; }

}  // namespace zubo
