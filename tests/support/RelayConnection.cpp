/*
 * Carries a client connection's requests through the relay one at a time: each is read, registered
 * with the hub, then run as an Exchange that applies the fault chosen on arrival. The Exchange
 * holds or refuses the request, forwards it over a new server connection, then answers, cuts or
 * drops the reply and records the outcome in the hub. Its result tells the serving loop whether to
 * read another request. As requests on one connection never overlap, one held for reordering can
 * only be followed by a request from another connection.
 */
#include "support/RelayConnection.h"

#include "support/RelayHub.h"
#include "support/RelayMessage.h"
#include "support/RelaySocket.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace quor::testing {

namespace {

constexpr unsigned char kAllBits = 0xff;

std::string lowered(std::string text)
{
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// XOR with 0xff flips each bit, so 'A' (0x41) becomes 0xbe; garbling twice restores the bytes.
std::string garble(std::string bytes)
{
    for (auto& byte : bytes) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ kAllBits);
    }
    return bytes;
}

/// Lets a request held for reordering go, however the request that follows it ends.
class HeldRelease {
public:
    HeldRelease(RelayHub& hub, bool owed) : _hub(hub), _owed(owed) { }
    ~HeldRelease() { release(); }
    HeldRelease(const HeldRelease&) = delete;
    HeldRelease& operator=(const HeldRelease&) = delete;

    void release()
    {
        // Clearing the debt makes a second call, such as the destructor's after run(), do nothing.
        if (_owed) {
            _owed = false;
            _hub.releaseHeld();
        }
    }

private:
    RelayHub& _hub;
    bool _owed;
};

/// One request through the relay; whether the client's connection may carry another.
class Exchange {
public:
    Exchange(RelayHub& hub, RelaySocket& client, RelayMessage request, const RelayHub::Arrival& arrival)
        : _hub(hub),
          _client(client),
          _request(std::move(request)),
          _arrival(arrival),
          _release(hub, arrival.releasesHeld)
    {
    }

    bool run()
    {
        if (fault(RelayFault::Refuse)) {
            return settle(RelayOutcome::Refused, 0, false);
        }
        if (!holdRequest()) {
            return settle(RelayOutcome::Refused, 0, false);
        }
        auto reply = forward();
        // Released as soon as the server is done, with or without a reply, so a DelayReply on this
        // request does not lengthen the other's hold. Earlier returns leave it to the destructor
        // of _release.
        _release.release();
        if (!reply) {
            return settle(RelayOutcome::Unreachable, 0, false);
        }
        if (fault(RelayFault::DeliverThenLose)) {
            return settle(RelayOutcome::Lost, reply->status, false);
        }
        if (fault(RelayFault::DelayReply) && !_hub.pause(_arrival.delay)) {
            return settle(RelayOutcome::Lost, reply->status, false);
        }
        if (fault(RelayFault::CutReply)) {
            // Recorded before the bytes go out, so a client that has seen the cut reply finds the
            // outcome already in exchanges().
            settle(RelayOutcome::Cut, reply->status, false);
            _client.write(cut(*reply));
            return false;
        }
        return answer(*reply);
    }

private:
    bool fault(RelayFault kind) const { return _arrival.fault == kind; }

    bool settle(RelayOutcome outcome, int status, bool keepOpen)
    {
        _hub.settle(_arrival.number, outcome, status);
        return keepOpen;
    }

    bool holdRequest()
    {
        if (fault(RelayFault::Reorder)) {
            _hub.awaitFollower(_arrival.delay);
        }
        if (fault(RelayFault::DelayRequest)) {
            return _hub.pause(_arrival.delay);
        }
        return true;
    }

    std::optional<RelayMessage> forward()
    {
        auto server = RelaySocket::connect(_hub.host(), _hub.port(), _hub.stopFd());
        if (!server) {
            return std::nullopt;
        }
        if (fault(RelayFault::GarbleReply)) {
            // A compressed body, garbled, fails to decode before the client could read it.
            std::erase_if(
                _request.headers, [](const auto& header) { return lowered(header.first) == "accept-encoding"; });
        }
        if (fault(RelayFault::GarbleRequest)) {
            _request.body = garble(std::move(_request.body));
        }
        if (!server->write(_request.reframed())) {
            return std::nullopt;
        }
        return readRelayReply(*server, _request.method);
    }

    // Reframing puts the full Content-Length in the head, so the client can tell that bytes are
    // missing. A 100-byte head with a 40-byte body is cut to 120 bytes; with no body, 50 bytes of
    // the head go out.
    static std::string cut(const RelayMessage& reply)
    {
        const auto whole = reply.reframed();
        const auto headSize = whole.size() - reply.body.size();
        return whole.substr(0, reply.body.empty() ? headSize / 2 : headSize + reply.body.size() / 2);
    }

    bool answer(const RelayMessage& reply)
    {
        // A reply that the server ended by closing has closes set: its raw bytes carry no length,
        // so only closing tells the client where it ends.
        const bool keepOpen = !reply.closes && !_request.closes;
        settle(RelayOutcome::Answered, reply.status, keepOpen);
        const auto bytes = fault(RelayFault::GarbleReply) ? garbled(reply) : reply.raw;
        return _client.write(bytes) && keepOpen;
    }

    static std::string garbled(RelayMessage reply)
    {
        reply.body = garble(std::move(reply.body));
        return reply.reframed();
    }

    RelayHub& _hub;
    RelaySocket& _client;
    RelayMessage _request;
    RelayHub::Arrival _arrival;
    HeldRelease _release;
};

} // namespace

void serveRelayConnection(RelayHub& hub, int clientFd, int connection)
{
    RelaySocket client(clientFd, hub.stopFd());
    while (auto request = readRelayRequest(client)) {
        const auto arrival = hub.arrive(connection, *request);
        if (!Exchange(hub, client, std::move(*request), arrival).run()) {
            return;
        }
    }
}

} // namespace quor::testing
