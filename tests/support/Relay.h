#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quor::testing {

/// What the relay does to a request that a rule picked.
enum class RelayFault {
    /// Forwards it and its reply untouched.
    Pass,
    /// Closes the client's connection without forwarding or answering.
    Refuse,
    /// Holds the request for the rule's delay before forwarding it.
    DelayRequest,
    /// Forwards at once, then holds the reply for the rule's delay.
    DelayReply,
    /// Holds the request until the next one, on any connection, has been answered by the server,
    /// so that the server sees them the other way round. Gives up waiting after the rule's delay,
    /// or kDefaultReorderHold when that is zero.
    Reorder,
    /// Inverts every bit of the request body; the length stays.
    GarbleRequest,
    /// Inverts every bit of the reply body; the length and headers stay. The server is not
    /// offered compression, so that the client receives the garbled bytes rather than a
    /// decoding error.
    GarbleReply,
    /// Sends the reply's head and half its body (half the head when it has none), then closes.
    CutReply,
    /// Forwards the request and reads the whole reply, then closes the client's connection
    /// without a byte of it.
    DeliverThenLose,
};

/// What became of a request that arrived. Refused also covers a request still held when the relay
/// stopped; Lost, a reply still held then. Unreachable: the target could not be reached, or gave
/// no whole reply, and the client's connection was closed.
enum class RelayOutcome { Pending, Answered, Refused, Cut, Lost, Unreachable };

/// Picks requests by arrival number (nth, counted from 1 over all connections) or, when nth is 0,
/// by verb (empty for any) and by the start of the target as written (empty for any). A rule
/// applies to its first `times` matches, or to all with kAlways; the first rule that matches wins.
struct RelayRule {
    static constexpr int kAlways = -1;
    static constexpr std::chrono::milliseconds kDefaultReorderHold{10'000};

    std::string method;
    std::string pathPrefix;
    int nth = 0;
    RelayFault fault = RelayFault::Pass;
    std::chrono::milliseconds delay{0};
    int times = 1;
};

/// A request as it arrived, and its fate. body is what the client sent, before any garbling;
/// status is the server's, 0 when it was never asked. connection numbers the client's
/// connections from 1, in the order they were accepted.
struct RelayExchange {
    int number = 0;
    int connection = 0;
    std::string method;
    std::string target;
    std::string body;
    RelayFault fault = RelayFault::Pass;
    RelayOutcome outcome = RelayOutcome::Pending;
    int status = 0;
};

class RelayHub;

/// A loopback HTTP/1.1 relay for tests: it listens on a free port, forwards every request to
/// host:port on a fresh connection of its own, and misbehaves where the test scripted it to.
/// Client connections stay open across requests. It serves from threads of its own; every method
/// may be called from any thread. Destroying it closes every connection, drops held requests
/// and joins its threads. Throws std::runtime_error when it cannot listen.
class Relay {
public:
    Relay(std::string host, int port);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    int port() const { return _port; }
    /// "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path) const;

    void script(RelayRule rule);
    std::vector<RelayExchange> exchanges() const;
    /// Blocks until count requests have arrived, or the time is up. Whether they had.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds most = std::chrono::seconds(10)) const;

private:
    void acceptLoop();

    std::unique_ptr<RelayHub> _hub;
    int _listener = -1;
    int _port = 0;
    std::thread _acceptor;
    std::mutex _lock;
    std::vector<std::thread> _connections;
};

} // namespace quor::testing
