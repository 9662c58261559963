/*
 * Drives HttpClient against loopback peers and checks what arrives at both ends. A request built
 * by requestTo goes through run, which sends it and pumps the client and the main queue until the
 * response or the error callback has filled an Outcome. The fixture's echo route sends back what
 * the server received, so one string comparison covers method, headers and body. The last three
 * tests do without the fixture and bring their own peer, or none. Several tests also check that
 * the counts of outstanding work return to zero.
 */
#include "engine/io/HttpClient.h"
#include "IoTestSupport.h"
#include "LocalServer.h"
#include "TestCertificate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quor::io {
namespace {

using namespace std::chrono_literals;

struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    bool ended() const { return response || error; }
};

Outcome run(HttpRequest request)
{
    // Both callbacks hold a share of the outcome, so one that ran after the 20 s wait had expired
    // would still write to live memory.
    auto outcome = std::make_shared<Outcome>();
    auto call = HttpClient::send(
        std::move(request), [outcome](const HttpResponse& response) { outcome->response = response; },
        [outcome](const HttpError& error) { outcome->error = error; });
    // A timeout is recorded as a failure but does not stop the test, so run can return an empty
    // Outcome. Callers therefore assert on response or error before reading through it.
    EXPECT_TRUE(test::runUntil([&] { return outcome->ended(); }, 20s));
    return *outcome;
}

HttpRequest requestTo(std::string url, std::string method = "GET")
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    return request;
}

// Joins five fields with bars; a header that was not sent leaves its field empty. A GET with only
// X-Custom set gives "GET||custom value||".
std::string describe(const httplib::Request& request)
{
    return request.method + "|" + request.get_header_value("Content-Type") + "|" + request.get_header_value("X-Custom")
        + "|" + request.get_header_value("X-HTTP-Method-Override") + "|" + request.body;
}

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = _server.routes();
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Reply", "yes");
            response.set_content(describe(request), "text/plain");
        };
        routes.Get("/echo", echo);
        routes.Post("/echo", echo);
        routes.Put("/echo", echo);
        routes.Delete("/echo", echo);
        routes.Get("/rejected", [](const httplib::Request&, httplib::Response& response) {
            response.status = 401;
            response.set_content("{\"error\":\"invalid auth_token:190/463\"}", "application/json");
        });
        routes.Get(R"(/files/(.*))",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("found", "text/plain"); });
        routes.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(200'000, 'z'), "application/octet-stream");
        });
        // Routes are registered before the server thread begins to serve, and url() has a usable
        // port only after start() has bound one.
        _server.start();
        // The CA file belongs to the class rather than to a request, so it is cleared here to keep
        // one test's setting out of the next.
        HttpClient::setCaFile({});
    }

    std::string url(const std::string& path) const { return _server.url("http", path); }

    test::LocalServer _server{std::make_unique<httplib::Server>()};
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndReadsTheReply)
{
    struct Case {
        std::string method;
        std::optional<std::string> body;
        std::string expected;
    };
    // No case sets a Content-Type, so the expected strings pin the default:
    // text/plain;charset=UTF-8 with a body, and none at all without one, even for POST.
    const std::vector<Case> cases{
        {"GET", std::nullopt, "GET||custom value||"},
        {"POST", std::string("{\"coins\":5}"), "POST|text/plain;charset=UTF-8|custom value||{\"coins\":5}"},
        {"POST", std::nullopt, "POST||custom value||"},
        {"PUT", std::string("x"), "PUT|text/plain;charset=UTF-8|custom value||x"},
        {"DELETE", std::nullopt, "DELETE||custom value||"},
    };
    for (const auto& c : cases) {
        auto request = requestTo(url("/echo"), c.method);
        request.body = c.body;
        request.headers = {{"X-Custom", "custom value"}};
        const auto outcome = run(request);
        ASSERT_TRUE(outcome.response) << c.method << " " << (outcome.error ? outcome.error->description : "");
        EXPECT_EQ(outcome.response->status, 200);
        EXPECT_TRUE(outcome.response->succeeded());
        EXPECT_EQ(outcome.response->body, c.expected);
        EXPECT_EQ(outcome.response->header("x-reply"), "yes");
    }
    EXPECT_EQ(MainQueue::outside(), 0);
    EXPECT_EQ(HttpClient::active(), 0);
}

// The method stays POST on the wire and the wanted verb travels in the header, so the echo has PUT
// in its fourth field. The third is empty because X-Custom is not sent.
TEST_F(HttpClientTest, AnOverriddenPutGoesOutAsAPostWithItsHeader)
{
    auto request = requestTo(url("/echo"), "POST");
    request.headers = {{"X-HTTP-Method-Override", "PUT"}};
    request.body = "-";
    const auto outcome = run(request);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->body, "POST|text/plain;charset=UTF-8||PUT|-");
}

TEST_F(HttpClientTest, TheBodyOfAnErrorReplyIsReadable)
{
    const auto outcome = run(requestTo(url("/rejected")));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->status, 401);
    EXPECT_FALSE(outcome.response->succeeded());
    EXPECT_NE(outcome.response->body.find("invalid auth_token:190/463"), std::string::npos);
}

// An escaped slash, a dot segment and a needlessly escaped letter are spots where a client that
// tidies URLs would change them. Turning %2F into a slash, for instance, would name a different
// path.
TEST_F(HttpClientTest, ThePathGoesOnTheWireAsWritten)
{
    for (const std::string path : {"/files/a%2Fb", "/files/x/../y", "/files/%41%20b?q=%2F&r=1"}) {
        const auto outcome = run(requestTo(url(path)));
        ASSERT_TRUE(outcome.response) << path;
        EXPECT_EQ(_server.lastTarget(), path);
    }
}

TEST_F(HttpClientTest, ARequestThatCannotBeSentFailsWithoutReachingTheServer)
{
    const std::vector<HttpRequest> bad{
        [&] {
            auto r = requestTo(url("/echo"));
            // A line break in a header value would end that header and start a second one,
            // X-Injected, so the request has to fail instead.
            r.headers = {{"X-Custom", "a\r\nX-Injected: 1"}};
            return r;
        }(),
        [&] {
            auto r = requestTo(url("/echo"));
            r.headers = {{"Bad Name", "v"}};
            return r;
        }(),
        requestTo(url("/echo"), "GET /other"),
        requestTo(url("/echo ") + "with blank"),
        requestTo("ftp://localhost/file"),
        requestTo(""),
    };
    for (const auto& request : bad) {
        const auto outcome = run(request);
        ASSERT_TRUE(outcome.error) << request.url;
        EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
        EXPECT_NE(outcome.error->code, 0);
        EXPECT_FALSE(outcome.error->description.empty());
    }
    EXPECT_EQ(MainQueue::outside(), 0);
}

TEST_F(HttpClientTest, AReplyLongerThanTheLimitFailsAsAnIoError)
{
    auto request = requestTo(url("/large"));
    request.maxReplyBytes = 1000;
    const auto outcome = run(request);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
    EXPECT_EQ(outcome.error->description, "reply too large");
}

TEST_F(HttpClientTest, ProgressCountsTheBytesOfTheReply)
{
    std::vector<HttpProgress> seen;
    bool done = false;
    auto call = HttpClient::send(
        requestTo(url("/large")), [&](const HttpResponse&) { done = true; }, [&](const HttpError&) { done = true; },
        [&](const HttpProgress& progress) { seen.push_back(progress); });
    ASSERT_TRUE(test::runUntil([&] { return done; }));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().received, 200'000u);
    EXPECT_EQ(seen.back().total, 200'000u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].received, seen[i - 1].received);
    }
}

TEST_F(HttpClientTest, DisposingARequestStopsItsCallbacksAndItsCount)
{
    int calls = 0;
    auto call = HttpClient::send(
        requestTo(url("/echo")), [&](const HttpResponse&) { ++calls; }, [&](const HttpError&) { ++calls; });
    EXPECT_EQ(MainQueue::outside(), 1);
    call->dispose();
    // A second dispose must change nothing; if it lowered the count again, outside() would no
    // longer be 0.
    call->dispose();
    EXPECT_EQ(MainQueue::outside(), 0);
    EXPECT_EQ(HttpClient::active(), 0);
    // Running another request pumps the client, which gives a late callback of the disposed one
    // the chance to show up in calls.
    const auto other = run(requestTo(url("/echo")));
    EXPECT_TRUE(other.response);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACallbackMayCancelAnotherRequestThatEndedInTheSamePump)
{
    int calls = 0;
    std::shared_ptr<HttpCall> second;
    auto first = HttpClient::send(requestTo(url("/echo")),
        [&](const HttpResponse&) {
            ++calls;
            second->dispose();
        },
        {});
    second = HttpClient::send(requestTo(url("/echo")),
        [&](const HttpResponse&) {
            ++calls;
            first->dispose();
        },
        {});
    // Waits for the active count rather than for two callbacks, since whichever request ends first
    // cancels the other. Both replies may already be in when the pump starts delivering, and calls
    // must be 1 even then.
    ASSERT_TRUE(test::runUntil([&] { return HttpClient::active() == 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(MainQueue::outside(), 0);
}

// The kernel completes the connection from the listen backlog although accept is never called, so
// the client connects and then waits for a reply that does not come.
TEST(HttpClient, AServerThatNeverAnswersTimesOut)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The zeroed port lets the system pick a free one, and getsockname reads it back in network
    // byte order, hence the ntohs below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    auto request = requestTo("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/never");
    request.totalTimeout = 300ms;
    const auto started = std::chrono::steady_clock::now();
    const auto outcome = run(request);
    const auto took = std::chrono::steady_clock::now() - started;
    ::close(listener);

    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
    EXPECT_TRUE(outcome.error->timedOut);
    EXPECT_LT(took, 5s);
}

// Relies on port 1 of the loopback address having no listener: the connection is refused, which
// must not be marked as a timeout.
TEST(HttpClient, ANothingListeningPortIsAnIoError)
{
    const auto outcome = run(requestTo("http://127.0.0.1:1/"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
    EXPECT_FALSE(outcome.error->timedOut);
}

TEST(HttpClient, ASelfSignedServerIsRefusedUnlessItsAuthorityIsGiven)
{
    test::ScratchFolder folder;
    test::TestCertificate certificate;
    ASSERT_TRUE(certificate.make(folder.path()));
    test::LocalServer server(
        std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str()));
    server.routes().Get("/secure",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("over tls", "text/plain"); });
    server.start();

    HttpClient::setCaFile({});
    const auto refused = run(requestTo(server.url("https", "/secure")));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, HttpErrorKind::Security) << refused.error->description;

    // The certificate is self-signed, so it serves as its own authority, and naming it as the CA
    // file is enough.
    HttpClient::setCaFile(certificate.certificate.string());
    const auto accepted = run(requestTo(server.url("https", "/secure")));
    // Cleared before the assertion below, because a failed ASSERT leaves the test at once and the
    // setting would stay for later tests.
    HttpClient::setCaFile({});
    ASSERT_TRUE(accepted.response) << (accepted.error ? accepted.error->description : "");
    EXPECT_EQ(accepted.response->body, "over tls");
}

} // namespace
} // namespace quor::io
