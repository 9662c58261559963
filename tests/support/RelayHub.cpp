/*
 * Keeps the script, the record and the reordering flags that the relay's threads and the test
 * share, under one lock. arrive() numbers a request, picks its rule and pairs it with a held one;
 * settle() later writes the outcome into the same record. Waiting threads sleep on one condition
 * variable with different predicates, so changes need notify_all. stop() also writes to a pipe,
 * for threads that block in poll instead.
 */
#include "support/RelayHub.h"

#include "support/RelayMessage.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace quor::testing {

RelayHub::RelayHub(std::string host, int port) : _host(std::move(host)), _port(port)
{
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("the relay cannot make its stop signal");
    }
    _stopRead = ends[0];
    _stopWrite = ends[1];
}

RelayHub::~RelayHub()
{
    ::close(_stopRead);
    ::close(_stopWrite);
}

void RelayHub::script(RelayRule rule)
{
    std::lock_guard guard(_lock);
    _rules.push_back(std::move(rule));
}

// Called with _lock held by arrive(). With nth above 0, method and pathPrefix are ignored. A rule
// with times = 2 serves its first two matches, drops to 0 and is then passed over, so later rules
// get their turn.
std::optional<RelayRule> RelayHub::takeRule(int number, const RelayMessage& request)
{
    for (auto& rule : _rules) {
        if (rule.times == 0) {
            continue;
        }
        const bool matches = rule.nth > 0
            ? rule.nth == number
            : (rule.method.empty() || rule.method == request.method) && request.target.starts_with(rule.pathPrefix);
        if (!matches) {
            continue;
        }
        if (rule.times != RelayRule::kAlways) {
            --rule.times;
        }
        return rule;
    }
    return std::nullopt;
}

RelayHub::Arrival RelayHub::arrive(int connection, const RelayMessage& request)
{
    std::lock_guard guard(_lock);
    Arrival arrival;
    arrival.number = static_cast<int>(_exchanges.size()) + 1;
    if (const auto rule = takeRule(arrival.number, request)) {
        arrival.fault = rule->fault;
        arrival.delay = rule->delay;
    }
    if (_holding && !_followerChosen) {
        // Only one request is held at a time; a second one to reorder simply goes first.
        _followerChosen = true;
        arrival.releasesHeld = true;
        if (arrival.fault == RelayFault::Reorder) {
            arrival.fault = RelayFault::Pass;
        }
    } else if (arrival.fault == RelayFault::Reorder) {
        _holding = true;
        _followerChosen = false;
        // A follower that finished after its held request gave up leaves this set; the new hold
        // would otherwise end at once.
        _followerDone = false;
        if (arrival.delay.count() == 0) {
            arrival.delay = RelayRule::kDefaultReorderHold;
        }
    }
    _exchanges.push_back(
        {arrival.number, connection, request.method, request.target, request.body, arrival.fault, {}, 0});
    _changed.notify_all();
    return arrival;
}

void RelayHub::settle(int number, RelayOutcome outcome, int status)
{
    std::lock_guard guard(_lock);
    // Numbers start at 1 and records are never removed, so request 3 sits at index 2.
    auto& exchange = _exchanges.at(static_cast<std::size_t>(number - 1));
    exchange.outcome = outcome;
    exchange.status = status;
    _changed.notify_all();
}

std::vector<RelayExchange> RelayHub::exchanges() const
{
    std::lock_guard guard(_lock);
    return _exchanges;
}

bool RelayHub::waitForRequests(std::size_t count, std::chrono::milliseconds most) const
{
    std::unique_lock guard(_lock);
    return _changed.wait_for(guard, most, [&] { return _exchanges.size() >= count; });
}

void RelayHub::awaitFollower(std::chrono::milliseconds most)
{
    std::unique_lock guard(_lock);
    _changed.wait_for(guard, most, [&] { return _followerDone || _stopped; });
    // Also cleared after a timeout, so that a late arrival is not made the follower of a request
    // already gone.
    _holding = false;
    _followerChosen = false;
    _followerDone = false;
}

void RelayHub::releaseHeld()
{
    std::lock_guard guard(_lock);
    _followerDone = true;
    _changed.notify_all();
}

bool RelayHub::pause(std::chrono::milliseconds duration)
{
    std::unique_lock guard(_lock);
    // wait_for returns the predicate's value, so a stop before or during the pause yields false
    // and a full pause yields true.
    return !_changed.wait_for(guard, duration, [&] { return _stopped; });
}

void RelayHub::stop()
{
    std::lock_guard guard(_lock);
    if (_stopped) {
        return;
    }
    _stopped = true;
    const char signal = 1;
    // The byte is never read, so the pipe stays readable for every thread that polls it.
    [[maybe_unused]] const auto written = ::write(_stopWrite, &signal, 1);
    _changed.notify_all();
}

} // namespace quor::testing
