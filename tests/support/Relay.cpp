/*
 * Accepts loopback connections on a port the kernel picks and gives each a thread that runs
 * serveRelayConnection. The constructor opens the listener before it starts the acceptor thread;
 * scripting, recording and waiting are passed on to the RelayHub that those threads share.
 * Shutdown relies on the hub's stop signal, which ends the acceptor first, before the connection
 * threads are joined.
 */
#include "support/Relay.h"

#include "support/RelayConnection.h"
#include "support/RelayHub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace quor::testing {

namespace {

constexpr int kBacklog = 64;

int listenOnLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel choose a free port; getsockname reads the choice back after bind.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (::bind(fd, generic, length) != 0 || ::listen(fd, kBacklog) != 0 || ::getsockname(fd, generic, &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

Relay::Relay(std::string host, int port) : _hub(std::make_unique<RelayHub>(std::move(host), port))
{
    _listener = listenOnLoopback(_port);
    if (_listener < 0) {
        throw std::runtime_error("the relay cannot listen on loopback");
    }
    // Started last, since the thread reads _listener and _hub at once.
    _acceptor = std::thread([this] { acceptLoop(); });
}

Relay::~Relay()
{
    // Must come before the joins: the threads block in poll or on the hub's condition until stop
    // wakes them.
    _hub->stop();
    _acceptor.join();
    // The acceptor has ended, so nobody adds to the list any more.
    for (auto& connection : _connections) {
        connection.join();
    }
    ::close(_listener);
}

std::string Relay::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void Relay::script(RelayRule rule)
{
    _hub->script(std::move(rule));
}

std::vector<RelayExchange> Relay::exchanges() const
{
    return _hub->exchanges();
}

bool Relay::waitForRequests(std::size_t count, std::chrono::milliseconds most) const
{
    return _hub->waitForRequests(count, most);
}

void Relay::acceptLoop()
{
    int accepted = 0;
    std::array<pollfd, 2> watched{pollfd{_listener, POLLIN, 0}, pollfd{_hub->stopFd(), POLLIN, 0}};
    while (true) {
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        // Stop is looked at before the listener, so a client that connects at the same moment is
        // no longer accepted.
        if (watched[1].revents != 0) {
            return;
        }
        if (watched[0].revents == 0) {
            continue;
        }
        const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        const int connection = ++accepted;
        std::lock_guard guard(_lock);
        _connections.emplace_back([this, client, connection] { serveRelayConnection(*_hub, client, connection); });
    }
}

} // namespace quor::testing
