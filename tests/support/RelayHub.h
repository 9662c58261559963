#pragma once

#include "support/Relay.h"

#include <condition_variable>
#include <optional>

namespace quor::testing {

struct RelayMessage;

/// What the relay's threads share: the target, the script, the record, the request held back
/// for reordering and the stop signal. Thread-safe. The stop descriptor becomes readable, and
/// stays so, once stop() was called.
class RelayHub {
public:
    /// How a request is to be treated, decided once when it arrives.
    struct Arrival {
        int number = 0;
        RelayFault fault = RelayFault::Pass;
        std::chrono::milliseconds delay{0};
        /// A request is held back for reordering, waiting for this one to be answered.
        bool releasesHeld = false;
    };

    RelayHub(std::string host, int port);
    ~RelayHub();
    RelayHub(const RelayHub&) = delete;
    RelayHub& operator=(const RelayHub&) = delete;

    const std::string& host() const { return _host; }
    int port() const { return _port; }
    int stopFd() const { return _stopRead; }

    void script(RelayRule rule);
    Arrival arrive(int connection, const RelayMessage& request);
    void settle(int number, RelayOutcome outcome, int status);
    std::vector<RelayExchange> exchanges() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds most) const;

    /// Waits, for the request that is held, until the next one was answered or the time is up.
    void awaitFollower(std::chrono::milliseconds most);
    /// The request that follows the held one is done with the server.
    void releaseHeld();
    /// Sleeps unless stopped first; whether the relay still runs.
    bool pause(std::chrono::milliseconds duration);

    void stop();

private:
    std::optional<RelayRule> takeRule(int number, const RelayMessage& request);

    const std::string _host;
    const int _port;
    int _stopRead = -1;
    int _stopWrite = -1;
    mutable std::mutex _lock;
    mutable std::condition_variable _changed;
    std::vector<RelayRule> _rules;
    std::vector<RelayExchange> _exchanges;
    bool _holding = false;
    bool _followerChosen = false;
    bool _followerDone = false;
    bool _stopped = false;
};

} // namespace quor::testing
