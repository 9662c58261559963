/*
 * Checks the relay with no fault in play, apart from one held request in the stop test: that it
 * carries both body framings over a kept connection, records what passed, and copes with a dead
 * target, malformed input and being stopped. Most checks compare the client's replies with the
 * relay's exchanges and the origin's list. Malformed requests are written to a raw socket, since
 * an HTTP client would not produce them.
 */
#include "support/Relay.h"
#include "support/RelayMessage.h"
#include "support_relay/OriginServer.h"
#include "support_relay/RelayClients.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quor::testing {
namespace {

// A multiple of kKinds, so each kind of request is sent ten times.
constexpr int kRequests = 30;
constexpr int kKinds = 3;

std::string allChunks()
{
    std::string whole;
    for (const auto chunk : OriginServer::kChunks) {
        whole += chunk;
    }
    return whole;
}

/// A port that nothing listens on: bound for a moment to learn a free number, then let go.
int closedPort()
{
    // The address starts zeroed, and binding to port 0 makes the system pick a free port, which
    // getsockname then writes back into it. The socket never listens, so once it is closed a
    // connection to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

/// Sends raw bytes on a connection of its own; true when the relay closed it without a byte.
bool closedWithoutAnswer(int port, const std::string& bytes)
{
    // A failed connect gives false, so a relay that has stopped accepting does not pass for one
    // that closed the connection. MSG_NOSIGNAL keeps a send to a closed peer from ending the
    // process with SIGPIPE.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    char byte = 0;
    // Blocks until the relay sends or closes. An orderly close gives 0 and a reset gives -1; both
    // count, because closing a socket with unread input can reset the connection.
    const auto got = ::recv(fd, &byte, 1, 0);
    ::close(fd);
    return got <= 0;
}

class RelayForwarding : public ::testing::Test {
protected:
    OriginServer _origin;
    Relay _relay{"127.0.0.1", _origin.port()};
};

TEST_F(RelayForwarding, CarriesManyKeepAliveRequestsOfBothFramingsOverOneConnection)
{
    httplib::Client client("127.0.0.1", _relay.port());
    client.set_keep_alive(true);
    for (int i = 0; i < kRequests; ++i) {
        const auto index = std::to_string(i);
        // The kinds alternate from one request to the next, so a body read too short or too far
        // would spoil the request after it. Request 1 is the first POST, which the check of
        // exchanges[1] relies on.
        if (i % kKinds == 0) {
            const auto result = client.Get("/echo?i=" + index);
            ASSERT_TRUE(result) << i;
            EXPECT_EQ(result->body, OriginServer::echo("GET", "/echo?i=" + index, ""));
        } else if (i % kKinds == 1) {
            const auto result = client.Post("/echo", "body " + index, "text/plain");
            ASSERT_TRUE(result) << i;
            EXPECT_EQ(result->body, OriginServer::echo("POST", "/echo", "body " + index));
        } else {
            const auto result = client.Get("/chunked");
            ASSERT_TRUE(result) << i;
            EXPECT_EQ(result->body, allChunks());
            // The relay must pass the chunks on as chunks; joining them under a Content-Length
            // would give the same body but fail here.
            EXPECT_EQ(result->get_header_value("Transfer-Encoding"), "chunked");
        }
    }
    const auto exchanges = _relay.exchanges();
    ASSERT_EQ(exchanges.size(), std::size_t{kRequests});
    for (const auto& exchange : exchanges) {
        // All the requests share the relay's first connection, which it numbers 1.
        EXPECT_EQ(exchange.connection, 1) << exchange.number;
        EXPECT_EQ(exchange.outcome, RelayOutcome::Answered) << exchange.number;
        EXPECT_EQ(exchange.status, 200) << exchange.number;
    }
    EXPECT_EQ(exchanges[1].method, "POST");
    EXPECT_EQ(exchanges[1].body, "body 1");
    EXPECT_EQ(_origin.seen().size(), std::size_t{kRequests});
}

TEST_F(RelayForwarding, TheGamesClientKeepsItsConnectionThroughTheRelay)
{
    RelayClients clients(_relay.port());
    for (int i = 0; i < kRequests; ++i) {
        const auto body = "move " + std::to_string(i);
        // send() waits for each reply before the next request starts, so a single connection is
        // enough for all of them.
        const auto reply = i % 2 == 0 ? clients.send(RelayClient::Game, "POST", "/moves", body)
                                      : clients.send(RelayClient::Game, "GET", "/chunked");
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, i % 2 == 0 ? OriginServer::echo("POST", "/moves", body) : allChunks());
    }
    const auto exchanges = _relay.exchanges();
    ASSERT_EQ(exchanges.size(), std::size_t{kRequests});
    for (const auto& exchange : exchanges) {
        EXPECT_EQ(exchange.connection, exchanges.front().connection) << exchange.number;
    }
}

TEST(Relay, AnUnreachableTargetLeavesTheClientWithoutAReply)
{
    // The relay starts without its target being there; the failure shows only when a request has
    // to be forwarded.
    Relay relay("127.0.0.1", closedPort());
    RelayClients clients(relay.port());
    for (const auto client : {RelayClient::Plain, RelayClient::Game}) {
        EXPECT_FALSE(clients.send(client, "POST", "/accounts/sign-in", "{}")) << client;
    }
    const auto exchanges = relay.exchanges();
    // One exchange for each client: the game's client is on a fresh connection here, so it does
    // not send its request again.
    ASSERT_EQ(exchanges.size(), 2U);
    EXPECT_EQ(exchanges[0].outcome, RelayOutcome::Unreachable);
    EXPECT_EQ(exchanges[1].outcome, RelayOutcome::Unreachable);
}

TEST_F(RelayForwarding, ClosesOnWhatIsNotHttpAndGoesOnServing)
{
    // In order: an empty request line, a request line of one word, a header without a colon, a
    // length beyond 64 bits, a chunk size that is not hexadecimal, a chunk size that fits 64 bits
    // but is far too large to accept, and a header whose value alone fills the limit for the whole
    // head.
    const std::vector<std::string> bad{
        "\r\n\r\n",
        "GARBAGE\r\n\r\n",
        "GET /echo HTTP/1.1\r\nno colon here\r\n\r\n",
        "POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff\r\n",
        "GET /echo HTTP/1.1\r\nX-Long: " + std::string(RelayMessage::kMaxHeadBytes, 'x') + "\r\n\r\n",
    };
    for (const auto& bytes : bad) {
        EXPECT_TRUE(closedWithoutAnswer(_relay.port(), bytes)) << bytes.substr(0, 40);
    }
    httplib::Client client("127.0.0.1", _relay.port());
    const auto result = client.Get("/echo");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The single target is the good request just sent, so none of the malformed ones was passed
    // on.
    EXPECT_EQ(_origin.targets(), std::vector<std::string>{"/echo"});
}

TEST_F(RelayForwarding, StopsWithAnIdleConnectionAndARequestHeld)
{
    // Far longer than the test runs, so the hold cannot end by itself.
    constexpr auto kLongHold = std::chrono::minutes(5);
    // Declared outside the block because the thread writes it after the relay has begun to stop.
    // It is read only after the join, so it needs no lock.
    std::optional<RelayReply> held;
    std::thread waiting;
    {
        Relay relay("127.0.0.1", _origin.port());
        relay.script({.pathPrefix = "/held", .fault = RelayFault::DelayRequest, .delay = kLongHold});
        httplib::Client idle("127.0.0.1", relay.port());
        idle.set_keep_alive(true);
        ASSERT_TRUE(idle.Get("/echo"));
        waiting = std::thread([&held, port = relay.port()] {
            httplib::Client client("127.0.0.1", port);
            const auto result = client.Get("/held");
            held = result ? std::optional(RelayReply{result->status, result->body}) : std::nullopt;
        });
        // Waits for "/echo" and "/held", so that the relay is destroyed at the end of the block
        // while it really holds a request.
        EXPECT_TRUE(relay.waitForRequests(2));
    }
    // Returns only once the held client has given up, which the stopping relay brings about by
    // dropping its connection.
    waiting.join();
    EXPECT_FALSE(held);
    EXPECT_EQ(_origin.targets(), std::vector<std::string>{"/echo"});
}

} // namespace
} // namespace quor::testing
