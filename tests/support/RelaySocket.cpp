/*
 * Wraps a connected TCP socket so that waiting for data or for room to send ends when the relay
 * stops. Each recv and send first goes through waitFor, which polls the socket together with the
 * stop descriptor. Reads pass through _buffer: fill() appends what has arrived, and the read
 * methods take their part from the front and leave the rest for the next call.
 */
#include "support/RelaySocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace quor::testing {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

void setNoDelay(int fd)
{
    // Without it every small reply waits out the peer's delayed acknowledgement.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

// Takes over fd, which the destructor closes, but only borrows stopFd.
RelaySocket::RelaySocket(int fd, int stopFd) : _fd(fd), _stopFd(stopFd)
{
    setNoDelay(_fd);
}

RelaySocket::~RelaySocket()
{
    ::close(_fd);
}

std::unique_ptr<RelaySocket> RelaySocket::connect(const std::string& host, int port, int stopFd)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return nullptr;
    }
    std::unique_ptr<RelaySocket> made;
    // Addresses are tried in the resolver's order until one connects; the result is null when none
    // does.
    for (auto* address = found; address && !made; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) {
            continue;
        }
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            ::close(fd);
            continue;
        }
        made = std::make_unique<RelaySocket>(fd, stopFd);
    }
    ::freeaddrinfo(found);
    return made;
}

RelaySocket::Wait RelaySocket::waitFor(short events) const
{
    std::array<pollfd, 2> watched{pollfd{_fd, events, 0}, pollfd{_stopFd, POLLIN, 0}};
    while (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno != EINTR) {
            return Wait::Stopped;
        }
    }
    // Stop wins when both are ready. An error or hangup on the socket counts as Ready and shows up
    // in the recv or send that follows.
    return watched[1].revents != 0 ? Wait::Stopped : Wait::Ready;
}

bool RelaySocket::fill()
{
    if (waitFor(POLLIN) == Wait::Stopped) {
        return false;
    }
    std::array<char, kReadChunk> chunk{};
    const auto got = ::recv(_fd, chunk.data(), chunk.size(), 0);
    if (got <= 0) {
        return false;
    }
    _buffer.append(chunk.data(), static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> RelaySocket::readUntil(std::string_view delimiter, std::size_t limit)
{
    while (true) {
        const auto at = _buffer.find(delimiter);
        // The limit includes the delimiter. If one is found beyond it, the buffer is larger than
        // the limit too, so the next check gives up without reading on.
        if (at != std::string::npos && at + delimiter.size() <= limit) {
            auto taken = _buffer.substr(0, at + delimiter.size());
            _buffer.erase(0, taken.size());
            return taken;
        }
        if (_buffer.size() > limit || !fill()) {
            return std::nullopt;
        }
    }
}

// A count of 0 gives an empty string without touching the socket.
std::optional<std::string> RelaySocket::readExactly(std::size_t count)
{
    while (_buffer.size() < count) {
        if (!fill()) {
            return std::nullopt;
        }
    }
    auto taken = _buffer.substr(0, count);
    _buffer.erase(0, count);
    return taken;
}

std::optional<std::string> RelaySocket::readToEnd(std::size_t limit)
{
    // Exactly limit bytes are accepted; the loop reads on at that size, since one byte more must
    // be refused.
    while (_buffer.size() <= limit && fill()) { }
    if (_buffer.size() > limit) {
        return std::nullopt;
    }
    return std::exchange(_buffer, {});
}

bool RelaySocket::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (waitFor(POLLOUT) == Wait::Stopped) {
            return false;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // by default end the test process.
        const auto sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        // send may take only part: after 600 of 1000 bytes, the loop goes on with the last 400.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

} // namespace quor::testing
