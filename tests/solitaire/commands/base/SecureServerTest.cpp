/*
 * Runs the client's match-list command against a live HTTPS server whose certificate comes from a
 * test authority, once with that authority made known to the HTTP client and once without.
 * configure() makes the certificate and hands its two files to the server options; the tests then
 * differ in the setCaFile call. The match is arranged with directCall and not with the command
 * under test, so there is one to find in both cases and an empty model can't be put down to an
 * empty server.
 */
#include "TestCertificate.h"
#include "solitaire/commands/live/LiveServerTest.h"

#include "engine/io/HttpClient.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetMatchesCommand.h"
#include "solitaire/model/SolitaireModel.h"

#include <algorithm>

namespace quor::solitaire::test {
namespace {

/// The game server over HTTPS with a certificate of a test authority.
class SecureServerTest : public LiveServerTest {
protected:
    void configure(server::GameServer::Options& options) override
    {
        std::filesystem::create_directories(folder / "tls");
        ASSERT_TRUE(_certificate.make(folder / "tls"));
        options.certificate = _certificate.certificate;
        options.key = _certificate.key;
    }
    void TearDown() override
    {
        // The CA file is set through a static call and outlives the test, so it is cleared here;
        // otherwise the untrusted case could pass or fail by test order.
        io::HttpClient::setCaFile({});
        LiveServerTest::TearDown();
    }

    /// A match of the player's, arranged on the server directly; its id.
    std::string arrangeMatch(const LiveAccount& player)
    {
        return directCall(player, "PUT", "/matches/solitaire", "", "invitedplayer=" + account("friend").userId)
            .get<std::string>();
    }

    bool serverSawAMatchList() const
    {
        const auto lines = allLogLines();
        return std::any_of(lines.begin(), lines.end(),
            [](const std::string& line) { return line.find("GET /matches/solitaire") != std::string::npos; });
    }

    io::test::TestCertificate _certificate;
};

TEST_F(SecureServerTest, ACommandReachesAServerWhoseAuthorityTheGameTrusts)
{
    ASSERT_EQ(server->url().rfind("https://", 0), 0U);
    io::HttpClient::setCaFile(_certificate.certificate.string());
    const auto ann = account("ann");
    const auto id = arrangeMatch(ann);
    loginAs(ann);

    bool completed = false;
    SolitaireCommandsService::getMatches([&] { completed = true; });

    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_TRUE(SolitaireModel::matches()->hasMatch(id));
    EXPECT_EQ(logged(GetMatchesCommand::FAILED_WARNING), 0U);
}

TEST_F(SecureServerTest, AnUntrustedCertificateIsRefusedBeforeAnyRequestIsServed)
{
    const auto ann = account("ann");
    arrangeMatch(ann);
    loginAs(ann);

    bool completed = false;
    SolitaireCommandsService::getMatches([&] { completed = true; });

    // The callback runs after a failure too, so completion alone says nothing about success.
    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
    EXPECT_EQ(logged(GetMatchesCommand::FAILED_WARNING), 1U);
    // An empty model and one warning would also follow a request that was served and then failed.
    // The server's log shows that the list was not asked for.
    EXPECT_FALSE(serverSawAMatchList());
}

} // namespace
} // namespace quor::solitaire::test
