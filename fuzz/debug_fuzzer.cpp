// Text arriving over the debug connection: the input is what the tool
// sends, read as the game reads it (at most 1024 bytes a read, cut at a NUL
// byte) and run in the global script state of a running game.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/DebugConnection.h"

namespace {

zubo::fuzzing::Game* g_game;

// The tool's end: sends the input, then hangs up.
class Tool : public zubo::platform::TcpConnection {
public:
    Tool(const std::uint8_t* data, std::size_t size) : incoming_(reinterpret_cast<const char*>(data), size) {}
    void Send(const char*, std::size_t) override {}
    long Receive(char* buffer, std::size_t capacity) override {
        if (incoming_.empty()) return -1;
        const std::size_t n = std::min(capacity, incoming_.size());
        std::memcpy(buffer, incoming_.data(), n);
        incoming_.erase(0, n);
        return static_cast<long>(n);
    }

private:
    std::string incoming_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zubo::DebugConnection connection(std::make_unique<Tool>(data, size));
    connection.Attach();
    while (connection.Poll()) {
    }
    return 0;
}
