/*
 * Scripts one fault at a time into a relay that stands between a client and an echoing origin,
 * then compares three views of the same traffic: the reply the client got, the requests the origin
 * listed and the exchanges the relay recorded. Tests on the parameterized fixture run once for
 * each client, while the others fix the client themselves. Where order matters, a test waits until
 * the first request has reached the relay or the origin before it starts the second.
 */
#include "support/Relay.h"
#include "support_relay/OriginServer.h"
#include "support_relay/RelayClients.h"

#include <gtest/gtest.h>

namespace quor::testing {
namespace {

using namespace std::chrono_literals;

// Long enough that a quick request sent later overtakes the held one on any machine.
constexpr auto kHold = 400ms;
// Ends the hold of a reordered request that no other request follows.
constexpr auto kShortHold = 50ms;

std::string inverted(std::string bytes)
{
    // Flips every bit and keeps the length, so a Content-Length stays right: '{' is 0x7b and
    // becomes 0x84. Applying it twice gives the input back.
    for (auto& byte : bytes) {
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    }
    return bytes;
}

/// Each fault, the same for the plain client and for the game's. The plain client opens a
/// connection for each request; the game's keeps one, so a fault that closes it without a reply
/// comes first in its test, on a fresh connection (see below for what happens otherwise).
class RelayFaultTest : public ::testing::Test {
protected:
    // Tests written with TEST_F get the plain client from here; the parameterized fixture
    // overrides it.
    virtual RelayClient client() const { return RelayClient::Plain; }

    std::optional<RelayReply> send(const std::string& method, const std::string& path, const std::string& body = {})
    {
        return _clients.send(client(), method, path, body);
    }

    std::shared_ptr<RelayFlight> start(const std::string& path)
    {
        // The path doubles as the body, so each echo shows which request it belongs to: "/slow" is
        // answered with "echo:POST /slow /slow".
        auto flight = _clients.start(client(), "POST", path, path);
        _flights.push_back({path, flight});
        return flight;
    }

    /// The paths of the started requests, in the order their replies came.
    std::vector<std::string> completionOrder()
    {
        // Polls the flights and appends each path once, when its flight is first found ended. The
        // paths must differ, since a repeated one would be listed once and the sizes would never
        // match. When time runs out the list is short, and the caller's comparison fails. Two
        // flights that end between polls are listed in the order they were started, so tests that
        // compare the order hold one back by kHold.
        std::vector<std::string> order;
        io::test::runUntil([&] {
            for (const auto& [path, flight] : _flights) {
                if (flight->ended() && std::find(order.begin(), order.end(), path) == order.end()) {
                    order.push_back(path);
                }
            }
            return order.size() == _flights.size();
        });
        return order;
    }

    bool waitForRelay(std::size_t count)
    {
        // Polls through runUntil because the game's client only makes progress while this thread
        // pumps it; a blocking wait would keep its request from going out.
        return io::test::runUntil([&] { return _relay.exchanges().size() >= count; });
    }

    bool waitForOrigin(std::size_t count)
    {
        return io::test::runUntil([&] { return _origin.seen().size() >= count; });
    }

    // The order matters: the relay needs the origin's port and the clients need the relay's.
    // Destruction runs backwards, so the plain client's threads are joined while the relay and the
    // origin still exist.
    OriginServer _origin;
    Relay _relay{"127.0.0.1", _origin.port()};
    RelayClients _clients{_relay.port()};
    std::vector<std::pair<std::string, std::shared_ptr<RelayFlight>>> _flights;
};

class RelayFaults : public RelayFaultTest, public ::testing::WithParamInterface<RelayClient> {
protected:
    RelayClient client() const override { return GetParam(); }
};

TEST_P(RelayFaults, ARefusedRequestNeverReachesTheServer)
{
    // The GET does not match the method, and "/moves/2" matches both method and prefix yet is
    // answered, which shows that a scripted fault is spent on one request.
    _relay.script({.method = "POST", .pathPrefix = "/moves", .fault = RelayFault::Refuse});
    EXPECT_FALSE(send("POST", "/moves/1", "deal"));
    EXPECT_TRUE(send("GET", "/moves/1"));
    EXPECT_TRUE(send("POST", "/moves/2"));
    const auto exchanges = _relay.exchanges();
    ASSERT_EQ(exchanges.size(), 3U);
    EXPECT_EQ(exchanges[0].outcome, RelayOutcome::Refused);
    EXPECT_EQ(exchanges[0].body, "deal");
    EXPECT_EQ(exchanges[1].outcome, RelayOutcome::Answered);
    EXPECT_EQ(exchanges[2].outcome, RelayOutcome::Answered);
    EXPECT_EQ(_origin.targets(), (std::vector<std::string>{"/moves/1", "/moves/2"}));
}

TEST_F(RelayFaultTest, PicksTheNthRequestWhateverItIs)
{
    // With no method or path given, every request counts, so "/b" is the second and "/c" passes.
    _relay.script({.nth = 2, .fault = RelayFault::Refuse});
    EXPECT_TRUE(send("GET", "/a"));
    EXPECT_FALSE(send("GET", "/b"));
    EXPECT_TRUE(send("GET", "/c"));
    EXPECT_EQ(_origin.targets(), (std::vector<std::string>{"/a", "/c"}));
}

TEST_P(RelayFaults, ARequestHeldBackReachesTheServerAfterALaterOne)
{
    _relay.script({.pathPrefix = "/slow", .fault = RelayFault::DelayRequest, .delay = kHold});
    start("/slow");
    // The relay lists a request while it still holds it, so this returns during the hold. Waiting
    // for the origin instead would last until the hold was over and leave nothing to overtake.
    ASSERT_TRUE(waitForRelay(1));
    start("/fast");
    EXPECT_EQ(completionOrder(), (std::vector<std::string>{"/fast", "/slow"}));
    EXPECT_EQ(_origin.targets(), (std::vector<std::string>{"/fast", "/slow"}));
}

TEST_P(RelayFaults, AReplyHeldBackReachesTheClientAfterALaterOne)
{
    _relay.script({.pathPrefix = "/slow", .fault = RelayFault::DelayReply, .delay = kHold});
    start("/slow");
    // Here the request goes through at once and only its reply is held, so the origin's list is
    // the sign that "/slow" came first. That is also why the origin's order and the completion
    // order differ below.
    ASSERT_TRUE(waitForOrigin(1));
    start("/fast");
    EXPECT_EQ(completionOrder(), (std::vector<std::string>{"/fast", "/slow"}));
    EXPECT_EQ(_origin.targets(), (std::vector<std::string>{"/slow", "/fast"}));
    EXPECT_EQ(_relay.exchanges()[0].outcome, RelayOutcome::Answered);
}

TEST_P(RelayFaults, AReorderedRequestReachesTheServerAfterTheNextOne)
{
    _relay.script({.pathPrefix = "/moves/1", .fault = RelayFault::Reorder});
    auto first = start("/moves/1");
    // Makes sure the relay holds the first request before the second one, which releases it, is
    // sent.
    ASSERT_TRUE(waitForRelay(1));
    auto second = start("/moves/2");
    // Only the count is checked: the fault fixes the order in which the origin sees the requests,
    // not the order in which the two replies get back. The bodies below show that neither client
    // got the other's reply.
    EXPECT_EQ(completionOrder().size(), 2U);
    EXPECT_EQ(_origin.targets(), (std::vector<std::string>{"/moves/2", "/moves/1"}));
    ASSERT_TRUE(first->reply());
    ASSERT_TRUE(second->reply());
    EXPECT_EQ(first->reply()->body, OriginServer::echo("POST", "/moves/1", "/moves/1"));
    EXPECT_EQ(second->reply()->body, OriginServer::echo("POST", "/moves/2", "/moves/2"));
}

TEST_P(RelayFaults, AReorderedRequestWithNoneAfterItGoesOnItsOwn)
{
    // Nothing follows this request, so it is the delay that lets it go.
    _relay.script({.fault = RelayFault::Reorder, .delay = kShortHold});
    const auto reply = send("POST", "/moves/1", "x");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, OriginServer::echo("POST", "/moves/1", "x"));
}

TEST_P(RelayFaults, AGarbledRequestBodyReachesTheServerAtItsLength)
{
    const std::string sent = R"({"coins":5})";
    _relay.script({.fault = RelayFault::GarbleRequest});
    const auto reply = send("POST", "/wallet", sent);
    ASSERT_TRUE(reply);
    ASSERT_EQ(_origin.seen().size(), 1U);
    // The origin gets the flipped bytes and echoes them, so the reply has a readable "echo:POST
    // /wallet " followed by flipped bytes. The relay's own record keeps the body as the client
    // sent it.
    EXPECT_EQ(_origin.seen()[0].body, inverted(sent));
    EXPECT_EQ(reply->body, OriginServer::echo("POST", "/wallet", inverted(sent)));
    EXPECT_EQ(_relay.exchanges()[0].body, sent);
}

TEST_P(RelayFaults, AGarbledOrCutReplyReachesTheClientSpoiled)
{
    struct Case {
        RelayFault fault;
        std::string path;
        std::optional<std::string> expected;
        RelayOutcome outcome;
    };
    // The garbled chunked reply is expected as the flipped payload of all chunks joined, so the
    // chunk framing itself must arrive intact. A cut reply must count as no reply in both
    // framings, and not as a shorter body.
    const std::vector<Case> cases{
        {RelayFault::GarbleReply, "/echo", inverted(OriginServer::echo("GET", "/echo", "")), RelayOutcome::Answered},
        {RelayFault::GarbleReply, "/chunked", inverted("alpha-beta-gamma"), RelayOutcome::Answered},
        {RelayFault::CutReply, "/echo", std::nullopt, RelayOutcome::Cut},
        {RelayFault::CutReply, "/chunked", std::nullopt, RelayOutcome::Cut},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        _relay.script({.pathPrefix = c.path, .fault = c.fault});
        // Uses the clients directly, because the fixture's start() sends a POST and its send()
        // does not hand back the flight, whose error is printed when a check fails.
        auto flight = _clients.start(client(), "GET", c.path);
        ASSERT_TRUE(RelayClients::await({flight}));
        const auto reply = flight->reply();
        EXPECT_EQ(reply.has_value(), c.expected.has_value()) << c.path << " " << flight->error;
        if (reply && c.expected) {
            EXPECT_EQ(reply->body, *c.expected) << c.path;
        }
        // Case i matches exchange i only while each case makes exactly one exchange; the count
        // after the loop confirms that no request was sent again.
        EXPECT_EQ(_relay.exchanges().at(i).outcome, c.outcome) << c.path;
    }
    EXPECT_EQ(_origin.seen().size(), cases.size());
}

TEST_P(RelayFaults, ARequestDeliveredThenLostWasActedOnButNotAnswered)
{
    _relay.script({.method = "POST", .fault = RelayFault::DeliverThenLose});
    EXPECT_FALSE(send("POST", "/matches/7/record", "deal"));
    ASSERT_EQ(_origin.seen().size(), 1U);
    EXPECT_EQ(_origin.seen()[0].target, "/matches/7/record");
    EXPECT_EQ(_origin.seen()[0].body, "deal");
    const auto exchange = _relay.exchanges().at(0);
    EXPECT_EQ(exchange.outcome, RelayOutcome::Lost);
    // The relay had the origin's whole answer before it dropped the connection, so the status is
    // recorded although the client never saw it.
    EXPECT_EQ(exchange.status, 200);
}

// A reused connection that closes before any byte of the reply makes the game's client send the
// request again on a new one, so a server may see a lost request twice.
TEST_F(RelayFaultTest, TheGamesClientSendsAgainWhatItLostOnAReusedConnection)
{
    struct Case {
        RelayFault fault;
        RelayOutcome outcome;
        std::vector<std::string> originSaw;
    };
    // Both cases end with a good reply to the client and differ in what the origin saw: a refused
    // request arrives once, through the repeat, while a delivered and lost one arrives twice.
    const std::vector<Case> cases{
        {RelayFault::Refuse, RelayOutcome::Refused, {"/warm", "/moves"}},
        {RelayFault::DeliverThenLose, RelayOutcome::Lost, {"/warm", "/moves", "/moves"}},
    };
    for (const auto& c : cases) {
        // A new origin and relay for each case keep the lists of targets and exchanges from
        // carrying over.
        OriginServer origin;
        Relay relay("127.0.0.1", origin.port());
        RelayClients clients(relay.port());
        relay.script({.pathPrefix = "/moves", .fault = c.fault});
        // Opens the connection that the next request reuses; on a fresh one the client would
        // report the failure and not send again.
        ASSERT_TRUE(clients.send(RelayClient::Game, "GET", "/warm"));
        const auto reply = clients.send(RelayClient::Game, "POST", "/moves", "deal");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, OriginServer::echo("POST", "/moves", "deal"));
        EXPECT_EQ(origin.targets(), c.originSaw);
        const auto exchanges = relay.exchanges();
        // The three are the warm-up, the faulted request on the same connection, and the repeat on
        // a new one.
        ASSERT_EQ(exchanges.size(), 3U);
        EXPECT_EQ(exchanges[1].connection, exchanges[0].connection);
        EXPECT_EQ(exchanges[1].outcome, c.outcome);
        EXPECT_NE(exchanges[2].connection, exchanges[1].connection);
        EXPECT_EQ(exchanges[2].outcome, RelayOutcome::Answered);
    }
}

std::string clientName(const ::testing::TestParamInfo<RelayClient>& client)
{
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    return client.param == RelayClient::Plain ? "Plain" : "Game";
}

INSTANTIATE_TEST_SUITE_P(
    BothClients, RelayFaults, ::testing::Values(RelayClient::Plain, RelayClient::Game), clientName);

} // namespace
} // namespace quor::testing
