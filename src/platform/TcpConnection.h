#pragma once
// A TCP client connection for the developer's console: made without
// blocking (a short wait at most), then sending and receiving without ever
// blocking the game's one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zubo::platform {

class TcpConnection {
public:
    virtual ~TcpConnection() = default;
    // Sends the bytes, as many as the system takes at once; a connection
    // that is gone or full loses them silently. Never raises SIGPIPE.
    virtual void Send(const char* bytes, std::size_t count) = 0;
    // Reads what has arrived, at most `capacity` bytes: the count read, 0
    // when nothing is waiting, -1 once the peer has closed or the
    // connection failed (then nothing more arrives).
    virtual long Receive(char* buffer, std::size_t capacity) = 0;
};

// Connects to the IPv4 address (host order) and port, waiting at most
// `timeoutMs` milliseconds. On failure answers none and says why in `error`.
std::unique_ptr<TcpConnection> ConnectTcp(std::uint32_t address, std::uint16_t port, int timeoutMs,
                                          std::string& error);

}  // namespace zubo::platform
