/*
 * Tests the tester rights, which hang on whether the signed-in social id is in a configured list.
 * Each test starts with an empty data folder, nobody signed in and one tester id listed. Signing
 * in replaces the user on the service's shared authentication, and the next query must reflect it.
 */
#include "solitaire/services/IsWhiteListed.h"
#include "core/social/SocialNetworkUser.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "solitaire/services/SolitaireService.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::solitaire {
namespace {

constexpr const char* TESTER = "1234567";
constexpr const char* PLAYER = "7654321";

class IsWhiteListedTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("white-listed-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        io::Paths::setData(_folder);
        restart();
        IsWhiteListed::setTesterList({TESTER});
    }
    void TearDown() override
    {
        // The list is static and outlives the fixture, so it is emptied for whatever test runs
        // next.
        IsWhiteListed::setTesterList({});
        // Stores are closed before their folder is removed.
        restart();
        std::filesystem::remove_all(_folder);
    }
    static void restart()
    {
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        SolitaireService::resetAuthentication();
    }
    static void signIn(const std::string& id)
    {
        SolitaireService::authentication().setSocialNetworkInfo(std::make_shared<core::SocialNetworkUser>("FB", id));
    }

    std::filesystem::path _folder;
};

TEST_F(IsWhiteListedTest, ATesterGetsTheRightsOnceSignedIn)
{
    EXPECT_FALSE(IsWhiteListed::isWhiteListed());
    signIn(TESTER);
    EXPECT_TRUE(IsWhiteListed::isWhiteListed());
}

TEST_F(IsWhiteListedTest, RightsFollowTheUserWhoIsSignedInNotTheDevice)
{
    signIn(PLAYER);
    EXPECT_FALSE(IsWhiteListed::isWhiteListed());
    signIn(TESTER);
    EXPECT_TRUE(IsWhiteListed::isWhiteListed());
    signIn(PLAYER);
    EXPECT_FALSE(IsWhiteListed::isWhiteListed());
    SolitaireService::authentication().clear();
    EXPECT_FALSE(IsWhiteListed::isWhiteListed());
}

TEST_F(IsWhiteListedTest, TheListHoldsOnlyIdsOfSevenToFifteenDigits)
{
    // Both limits are tried from each side: 6 digits drop out and 7 stay, 15 stay and 16 drop out.
    // "12345a7" has a valid length and fails on its letter alone. The kept ids stay in the order
    // given.
    IsWhiteListed::setTesterList({"123456", "1234567", "123456789012345", "1234567890123456", "12345a7", ""});
    EXPECT_EQ(IsWhiteListed::testerList(), (std::vector<std::string>{"1234567", "123456789012345"}));
}

TEST_F(IsWhiteListedTest, NobodyIsATesterWithTheEmptyDefaultList)
{
    IsWhiteListed::setTesterList({});
    signIn(TESTER);
    EXPECT_FALSE(IsWhiteListed::isWhiteListed());
}

} // namespace
} // namespace quor::solitaire
