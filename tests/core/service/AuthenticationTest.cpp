/*
 * Follows a login record through sign-in, restart and sign-out, and looks at what it leaves on
 * disk and in the log. Two stores lie behind a record, a plain key-value one and a secure one, and
 * both must be closed before a new record can stand for a new run. signIn() fills a record through
 * its setters, restarted() builds a fresh one from the same folder, and the tests compare the two
 * or search the written files for the token.
 */
#include "core/service/Authentication.h"
#include "core/logging/Log.h"
#include "core/social/SocialNetwork.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/serial/Json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace quor::core {
namespace {

constexpr const char* secretToken = "EAAB-very-secret-token";

/// A profile folder of its own; restarted() is the record a new run of the application loads.
class AuthenticationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("core-authentication-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        io::Paths::setData(_folder);
        // Stores left open by an earlier test belong to its folder, so they are closed once the
        // path points at the new one.
        closeStores();
    }
    void TearDown() override
    {
        // The log target may hold a reference to a vector of the finished test body, so it is
        // removed first.
        Log::removeTarget();
        closeStores();
        std::filesystem::remove_all(_folder);
    }

    static void closeStores()
    {
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
    }

    static std::unique_ptr<Authentication> restarted()
    {
        // With the stores still open the new record could be fed from memory, and the test would
        // prove nothing about the disk.
        closeStores();
        return std::make_unique<Authentication>("solitaire");
    }

    static void signIn(Authentication& login)
    {
        login.setAccessToken(secretToken);
        login.setExpireDate("2027-01-01");
        login.setUid("123");
        // No setter here names the network. The tests still expect "FB" afterwards, so it has to
        // come from this user.
        login.setSocialNetworkInfo(std::make_shared<SocialNetworkUser>(
            SocialNetwork::FACEBOOK, "123", serial::Json::parse(R"({"name": "Ann Lee", "gender": "female"})")));
    }

    /// Every byte written under the profile folder.
    std::string everythingOnDisk() const
    {
        // The files are joined in whatever order the directory walk gives, which is enough for a
        // search but not for comparing contents.
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                all += text.str();
            }
        }
        return all;
    }

    std::filesystem::path _folder;
};

TEST_F(AuthenticationTest, AFreshInstallIsAGuestWhoNeverSignedIn)
{
    const Authentication login("solitaire");
    EXPECT_FALSE(login.isLoggedIn());
    // The id is the network code, an underscore and the uid. Without a network the first part
    // reads "null", and the uid falls back to "User 1".
    EXPECT_EQ(login.getUserId(), "null_User 1");
    EXPECT_EQ(login.uid(), "User 1");
    EXPECT_EQ(login.displayName(), "User 1");
    EXPECT_EQ(login.smallPick(), "images/profile.gif");
    EXPECT_EQ(login.getGender(), "unknown");
    EXPECT_FALSE(login.loginNetwork());
}

TEST_F(AuthenticationTest, StaysSignedInAcrossARestartWithTheSocialUserRebuilt)
{
    auto login = restarted();
    signIn(*login);
    EXPECT_TRUE(login->isLoggedIn());
    EXPECT_EQ(login->getUserId(), "FB_123");

    // The first record is still alive here, so the data must have been stored without waiting for
    // its destructor.
    const auto again = restarted();
    EXPECT_TRUE(again->isLoggedIn());
    EXPECT_EQ(again->getUserId(), "FB_123");
    EXPECT_EQ(again->accessToken(), secretToken);
    EXPECT_EQ(again->expireDate(), "2027-01-01");
    EXPECT_EQ(again->displayName(), "Ann Lee");
    EXPECT_EQ(again->getGender(), "female");
    EXPECT_EQ(again->loginNetwork(), "FB");
    ASSERT_TRUE(again->socialNetworkInfo());
    // The JSON given at sign-in has no score, and the rebuilt user shows that as -1.
    EXPECT_EQ(again->socialNetworkInfo()->score, -1);
}

TEST_F(AuthenticationTest, LoggedInNeedsANetworkOtherThanNoneAndAToken)
{
    auto login = restarted();
    login->setLoginNetwork(SocialNetwork::NONE);
    // The token stays empty for both checks; only the network changes from NONE to GOOGLE, and
    // that alone turns the answer.
    login->setAccessToken("");
    EXPECT_FALSE(login->isLoggedIn());
    login->setLoginNetwork(SocialNetwork::GOOGLE);
    EXPECT_TRUE(login->isLoggedIn()) << "an empty token counts";
    login->setDisplayName("Captain");
    EXPECT_EQ(login->displayName(), "Captain");
    // The new display name does not reach the user id, which still uses the default uid.
    EXPECT_EQ(login->getUserId(), "GG_User 1");
}

TEST_F(AuthenticationTest, TheTokenIsNeitherWrittenInTheClearNorLogged)
{
    std::vector<std::string> lines;
    Log::addTarget([&](const std::string& line) { lines.push_back(line); });
    auto login = restarted();
    // Verbose is switched on before signing in, so the setters run at their most talkative.
    login->verbose = true;
    signIn(*login);
    // The result is dropped on purpose: loading the record again must not log the token either.
    restarted();

    EXPECT_EQ(everythingOnDisk().find(secretToken), std::string::npos);
    EXPECT_EQ(io::KeyValueStore::open("solitaire")->get("accessToken"), std::nullopt);
    // Without any lines the loop below would pass while checking nothing.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(secretToken), std::string::npos) << line;
    }
}

TEST_F(AuthenticationTest, ClearSignsOutForGood)
{
    auto login = restarted();
    signIn(*login);
    login->clear();
    EXPECT_FALSE(login->isLoggedIn());
    EXPECT_EQ(login->getUserId(), "null_User 1");

    // A second record shows that clear() emptied the stores and not just the fields in memory.
    const auto again = restarted();
    EXPECT_FALSE(again->isLoggedIn());
    EXPECT_FALSE(again->accessToken());
    EXPECT_FALSE(again->socialNetworkInfo());
}

TEST_F(AuthenticationTest, ADamagedSocialRecordLeavesAUserNamedByItsId)
{
    auto store = io::KeyValueStore::open("solitaire");
    // The keys are written by hand to get a state that signIn() cannot produce: an unfinished JSON
    // text for the user, and an id stored as a number. The number 55 must still come back as the
    // text "55", both as uid and as display name.
    store->set("loginNetwork", "FB");
    store->set("snid", "55");
    store->set("sninfo", "{broken");
    store->set("userid", 55);
    const auto login = restarted();
    ASSERT_TRUE(login->socialNetworkInfo());
    EXPECT_EQ(login->getUserId(), "FB_55");
    EXPECT_EQ(login->displayName(), "55");
    EXPECT_EQ(login->uid(), "55");
}

} // namespace
} // namespace quor::core
