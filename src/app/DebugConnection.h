#pragma once
// The developer's console over TCP. When "DATA:DebugConnectionData.lua"
// names a listening tool, the game connects to it at start-up, sends it
// every log message as the exact bytes of its text, and runs whatever text
// the tool sends back as Lua in the global script state.
//
// The settings file is not shipped (DebugConnectionData.example.lua shows
// it): without it there is no console. The game connects only to a loopback
// address (127.x.x.x) unless the file sets allow_remote = true, waits at
// most kConnectTimeoutMs for the tool, and tells a failed connection on
// standard error, once. Without a connection the log stays on standard
// error.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagnostics/Log.h"
#include "platform/TcpConnection.h"

namespace zubo {

// What the settings file holds.
struct DebugSettings {
    std::string ipAddress;  // dotted decimal, at most 254 bytes
    std::uint16_t port = 0;
    bool allowRemote = false;
};

// The address of dotted-decimal IPv4 text, in host order: four decimal
// numbers 0 … 255 between dots, nothing else. None for any other text.
std::optional<std::uint32_t> ParseIPv4(const std::string& text);
bool IsLoopback(std::uint32_t address);

// The peer to connect to, or none with the reason in `why`: the address
// must parse, the port must not be 0, and a non-loopback address needs
// allowRemote.
struct DebugPeer {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};
std::optional<DebugPeer> ChoosePeer(const DebugSettings& settings, std::string& why);

class DebugConnection : public LogListener {
public:
    static constexpr int kConnectTimeoutMs = 500;
    // Bytes taken from the connection by one read.
    static constexpr std::size_t kReadSize = 1024;

    using Runner = std::function<void(const std::string& text)>;

    // Over an open connection (none: no console; the listener still exists
    // and loses what it is given). `run` gets each piece of text read; by
    // default it is logged and run in the global script state.
    explicit DebugConnection(std::unique_ptr<platform::TcpConnection> connection, Runner run = nullptr);
    ~DebugConnection() override;
    DebugConnection(const DebugConnection&) = delete;
    DebugConnection& operator=(const DebugConnection&) = delete;

    // Row "Debug Connection": reads the settings file, connects, and
    // once connected registers with the log (until the tool hangs up).
    static std::unique_ptr<DebugConnection> Start(const std::string& settingsPath);

    bool Connected() const { return connection_ != nullptr; }

    // From now on text from the tool is read (the window is up).
    void Attach() { attached_ = true; }
    bool Attached() const { return attached_; }

    // One read between frames, never waiting: at most kReadSize bytes are
    // taken, logged and run as one chunk, cut at a NUL byte as the text
    // ends there. True when text was read.
    bool Poll();

    // The log's listener: the message's bytes go to the tool as they are.
    void Receive(const char* text) override;

private:
    std::unique_ptr<platform::TcpConnection> connection_;
    Runner run_;
    bool attached_ = false;
};

// The connection of row "Debug Connection"; none before it starts.
DebugConnection* GetDebugConnection();
void SetDebugConnection(DebugConnection* connection);

}  // namespace zubo
