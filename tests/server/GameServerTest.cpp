/*
 * Checks the server as a whole over real connections: its body limit, sole use of its port, the
 * certificate needed to listen beyond loopback, its log, many idle clients at once, and HTTPS.
 * Some tests change a fixture setting and call restart() to apply it. Others build a further
 * server from options(), and those that start one give it a data folder of its own.
 */
#include "ServerFixture.h"

#include "TestCertificate.h"

#include <thread>

namespace quor::server::test {
namespace {

using GameServerTest = ServerFixture;

TEST_F(GameServerTest, RefusesAnOversizedBodyAndChangesNothing)
{
    _maxBodyBytes = 1024;
    restart();
    const auto token = signIn("ada", "pass").value("accessToken", "");
    // With its quotes the body is 2050 bytes long, about twice the limit set above.
    const std::string big = "\"" + std::string(2048, 'x') + "\"";
    const auto reply = client().Post(withLogin("/me/solitaire/currency", token), big, "text/plain;charset=UTF-8");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 413);
    EXPECT_FALSE(reply->body.empty());
    const auto stored = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/currency", token))->body);
    // Revision 0 means that no wallet was saved. The default of -1 keeps a missing field from
    // passing for that.
    EXPECT_EQ(stored.value("currencyRevId", -1), 0);
}

TEST_F(GameServerTest, WillNotShareItsPortWithASecondServer)
{
    auto second = options();
    second.port = _server->port();
    // With a folder of its own, the second server can clash with the first over the port alone.
    second.dataFolder = _folder / "second";
    // Construction must succeed here, as the port is not claimed until start().
    GameServer other(second);
    EXPECT_THROW(other.start(), std::runtime_error);
    EXPECT_EQ(client().Get("/configuration/solitaire/production")->status, 200);
}

TEST_F(GameServerTest, ListensBeyondLoopbackOnlyWithACertificate)
{
    auto open = options();
    open.host = "0.0.0.0";
    // The refusal comes from the constructor, so start() is not needed to see it.
    EXPECT_THROW(GameServer{open}, std::runtime_error);
    auto half = options();
    // A certificate without its key is refused as well, even though the host is left as options()
    // gives it.
    half.certificate = _folder / "cert.pem";
    EXPECT_THROW(GameServer{half}, std::runtime_error);
}

TEST_F(GameServerTest, LogsEveryRequestButNeverATokenOrAPassphrase)
{
    const auto token = signIn("ada", "a secret phrase").value("accessToken", "");
    client().Get(withLogin("/me/solitaire/data", token));
    // The altered token brings about the 401 that is looked for in the log below.
    client().Get(withLogin("/me/solitaire/data", token + "x"));
    client().Post(withLogin("/me/solitaire/currency", token), "{}", "text/plain");
    const auto lines = logLines();
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    EXPECT_NE(all.find("GET /me/solitaire/data?login_network=FB&access_token=*** 200"), std::string::npos) << all;
    EXPECT_NE(all.find("401"), std::string::npos) << all;
    // Searching for the first eight characters also catches a token that was logged in shortened
    // form.
    EXPECT_EQ(all.find(token.substr(0, 8)), std::string::npos) << all;
    EXPECT_EQ(all.find("a secret phrase"), std::string::npos) << all;
}

TEST_F(GameServerTest, ServesManyKeptAliveClientsAtOnceAndStopsPromptly)
{
    // Idle kept-alive connections each hold a thread of the pool until they time out.
    constexpr int Clients = 24;
    // The default pool size replaces the fixture's, since that is the one that has to cope with
    // this many idle clients.
    _threads = GameServer::Options().threads;
    restart();
    // Destroying a client closes its connection, so all of them are held here until the test ends.
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < Clients; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", _server->port()));
        idle.back()->set_keep_alive(true);
        ASSERT_EQ(idle.back()->Get("/configuration/solitaire/production")->status, 200);
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(client().Get("/configuration/solitaire/production")->status, 200);
    // The answer to the 25th client has to come without waiting for an idle connection to time
    // out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));

    const auto stopping = std::chrono::steady_clock::now();
    // The 24 idle connections are still open here, and stopping must not wait for them.
    _server->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(3));
}

TEST_F(GameServerTest, SpeaksHttpsWithACertificateAndPointsTheAssetsThere)
{
    io::test::TestCertificate certificate;
    ASSERT_TRUE(certificate.make(_folder));
    auto secure = options();
    secure.certificate = certificate.certificate;
    secure.key = certificate.key;
    secure.dataFolder = _folder / "secure";
    GameServer server(secure);
    server.start();
    EXPECT_EQ(server.url(), "https://127.0.0.1:" + std::to_string(server.port()));

    // The client connects by name, while url() gives the numeric address. The assets address
    // expected below uses the name, so the record follows the host the client asked for.
    httplib::SSLClient client("localhost", server.port());
    client.set_ca_cert_path(certificate.certificate.c_str());
    // With verification on, the request succeeds only if the certificate is valid for this name.
    client.enable_server_certificate_verification(true);
    const auto reply = client.Get("/configuration/solitaire/production");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    const auto record = nlohmann::json::parse(reply->body);
    EXPECT_EQ(record.value("assetUrl", ""), "https://localhost:" + std::to_string(server.port()) + "/assets/");
}

} // namespace
} // namespace quor::server::test
