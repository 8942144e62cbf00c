/*
 * Opens a nonblocking IPv4 TCP connection with a time limit and wraps its descriptor in a
 * connection whose sends and receives never wait. ConnectTcp starts the connect, waits for it with
 * poll up to timeoutMs, and reads the socket's own error to learn how it ended. On any failure it
 * closes the descriptor and puts a readable reason in `error`. The returned object owns the
 * descriptor and closes it when destroyed.
 */
#include "platform/TcpConnection.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zubo::platform {
namespace {

class PosixTcpConnection : public TcpConnection {
public:
    explicit PosixTcpConnection(int fd) : fd_(fd) {}
    ~PosixTcpConnection() override {
        if (fd_ >= 0) close(fd_);
    }
    PosixTcpConnection(const PosixTcpConnection&) = delete;
    PosixTcpConnection& operator=(const PosixTcpConnection&) = delete;

    // Sends what the socket takes now and loops on the remainder after a partial send.
    // MSG_NOSIGNAL keeps a gone peer from raising SIGPIPE, and MSG_DONTWAIT keeps a full buffer
    // from blocking the caller. A failed send does not mark the connection closed.
    void Send(const char* bytes, std::size_t count) override {
        if (fd_ < 0 || closed_) return;
        while (count > 0) {
            const ssize_t sent = send(fd_, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR) continue;
            if (sent <= 0) return;  // full or gone: the rest is lost
            bytes += sent;
            count -= static_cast<std::size_t>(sent);
        }
    }

    // Gives the count of bytes read, 0 when nothing is waiting or capacity is 0, and -1 once the
    // connection is over. After the first -1, every later call returns -1 without touching the
    // socket.
    long Receive(char* buffer, std::size_t capacity) override {
        if (fd_ < 0 || closed_) return -1;
        if (capacity == 0) return 0;
        for (;;) {
            const ssize_t got = recv(fd_, buffer, capacity, MSG_DONTWAIT);
            if (got > 0) return static_cast<long>(got);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
            closed_ = true;  // the peer closed (0) or the connection failed
            return -1;
        }
    }

private:
    int fd_;
    // Set only by Receive; Send checks it too, so nothing is sent after the peer has closed.
    bool closed_ = false;
};

std::string ErrorText(int code) { return std::strerror(code); }

}  // namespace

std::unique_ptr<TcpConnection> ConnectTcp(std::uint32_t address, std::uint16_t port, int timeoutMs,
                                          std::string& error) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = ErrorText(errno);
        return nullptr;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(address);
    int result = connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // A nonblocking connect returns EINPROGRESS, and the socket turns writable once the attempt
    // ends, whether or not it worked. Any other error goes straight to the failure check below.
    if (result != 0 && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&wait, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            close(fd);
            error = "no answer within " + std::to_string(timeoutMs) + " ms";
            return nullptr;
        }
        int code = 0;
        socklen_t size = sizeof code;
        // SO_ERROR holds the connect's result. If poll itself failed, its errno stands in. The
        // code goes back into errno so both paths share the failure branch.
        if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &size) != 0) code = errno;
        result = code == 0 ? 0 : -1;
        errno = code;
    }
    if (result != 0) {
        error = ErrorText(errno);
        close(fd);
        return nullptr;
    }
    // Log messages go out at once, one small send each.
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return std::make_unique<PosixTcpConnection>(fd);
}

}  // namespace zubo::platform
