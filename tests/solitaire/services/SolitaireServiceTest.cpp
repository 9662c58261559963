/*
 * Tests the service's static settings: the production and staging addresses, the request clients
 * built from them, and the login record behind the models' player. This state is shared by the
 * whole process, so a test that swaps to staging swaps back, and the fixture renews the stores and
 * the authentication around each test.
 */
#include "solitaire/services/SolitaireService.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/services/AuthenticationLogin.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::solitaire {
namespace {

class SolitaireServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("solitaire-service-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        io::Paths::setData(_folder);
        restart();
    }
    void TearDown() override
    {
        // The installed login is static too; null takes out the adapter that a test put in.
        PlayerLogin::install(nullptr);
        restart();
        std::filesystem::remove_all(_folder);
    }
    static void restart()
    {
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        SolitaireService::resetAuthentication();
    }

    std::filesystem::path _folder;
};

TEST_F(SolitaireServiceTest, SwitchesToStagingAndBackAndStartsOnProduction)
{
    SolitaireService::setServiceUrls("https://prod.example", "https://staging.example");
    EXPECT_EQ(SolitaireService::SERVICE_URL(), "https://prod.example");
    EXPECT_FALSE(SolitaireService::isStaging());
    SolitaireService::swapToStagingBackAndForth();
    EXPECT_TRUE(SolitaireService::isStaging());
    EXPECT_EQ(SolitaireService::SERVICE_URL(), "https://staging.example");
    SolitaireService::swapToStagingBackAndForth();
    EXPECT_EQ(SolitaireService::SERVICE_URL(), "https://prod.example");
}

TEST_F(SolitaireServiceTest, EveryRequestIsAFreshClientOverTheSettingsOfItsMoment)
{
    SolitaireService::setServiceUrls("https://prod.example", "https://staging.example");
    SolitaireService::offlineMode = true;
    // Taken on production while offline; the second request is taken on staging while online. Both
    // are checked only after the swap back, so they must have kept the values they were built
    // with.
    const auto before = SolitaireService::request();
    SolitaireService::swapToStagingBackAndForth();
    SolitaireService::offlineMode = false;
    const auto after = SolitaireService::request();
    SolitaireService::swapToStagingBackAndForth();

    EXPECT_NE(before, after);
    EXPECT_EQ(before->serviceUrl, "https://prod.example");
    EXPECT_TRUE(before->offlineMode);
    EXPECT_EQ(after->serviceUrl, "https://staging.example");
    EXPECT_FALSE(after->offlineMode);
    EXPECT_EQ(after->gameId, "/solitaire");
    EXPECT_EQ(after->verbose, SolitaireService::VERBOSITY_ERRORS);
    // The address is compared, so the request has to use the shared login record itself, not a
    // copy.
    EXPECT_EQ(after->authentication.get(), &SolitaireService::authentication());
}

TEST_F(SolitaireServiceTest, TheModelsSeeThePlayerOfTheGamesLoginRecord)
{
    PlayerLogin::install(std::make_shared<AuthenticationLogin>());
    EXPECT_EQ(PlayerLogin::userId(), "null_User 1");
    EXPECT_FALSE(PlayerLogin::isLoggedIn());

    auto& login = SolitaireService::authentication();
    login.setAccessToken("token");
    login.setSocialNetworkInfo(std::make_shared<core::SocialNetworkUser>("FB", "42"));
    // With the stores closed and the authentication reset, the values below have to come from what
    // was saved to disk.
    restart();
    EXPECT_EQ(PlayerLogin::userId(), "FB_42");
    EXPECT_TRUE(PlayerLogin::isLoggedIn());
    // The user was built from a network and an id alone, so the id serves for both names.
    EXPECT_EQ(PlayerLogin::socialName(), "42");
    EXPECT_EQ(PlayerLogin::displayName(), "42");
}

} // namespace
} // namespace quor::solitaire
