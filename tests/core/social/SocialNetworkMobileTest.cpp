/*
 * The tests drive SocialNetworkMobile over a fake web API and a fake panel, then play the panel's
 * part by calling its onSuccess or onFailure. Each sign-in goes through signIn, whose record
 * callback stores the answer in outcome, so a test can tell an attempt that is still open from one
 * that has ended. The panel factory counts its runs, which shows whether a panel was built, reused
 * or not needed.
 */
#include "core/social/SocialNetworkMobile.h"
#include "core/logging/Log.h"
#include "core/social/FakeSocialWeb.h"
#include "core/social/SocialNetwork.h"
#include "core/social/SocialNetworkUser.h"

#include <gtest/gtest.h>

namespace quor::core::test {

namespace {

// The call count separates no answer yet from an answer, since session and error are both empty
// before the first one. It also reveals a callback that runs twice.
struct Outcome {
    std::shared_ptr<Authentication> session;
    std::optional<std::string> error;
    int calls = 0;
};

class SocialNetworkMobileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::addTarget([this](const std::string& line) { lines.push_back(line); });
    }
    // The log target captures this fixture, so it has to go before the fixture does.
    void TearDown() override { Log::removeTarget(); }

    ISocialNetworkInterface::SignedIn record()
    {
        return [this](std::shared_ptr<Authentication> session, std::optional<std::string> error) {
            outcome.session = std::move(session);
            outcome.error = std::move(error);
            ++outcome.calls;
        };
    }
    // Without a code the choice falls to the login network stored in folder.session, and the
    // stored token decides whether a panel is started.
    void signIn(const std::optional<std::string>& code)
    {
        network.init(code, folder.session, display::Rectangle{}, nullptr, record());
    }

    SessionFolder folder{"core-social-dispatcher"};
    std::shared_ptr<FakeSocialWeb> web = std::make_shared<FakeSocialWeb>();
    std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>();
    int panelsBuilt = 0;
    // Declared after web, panel and panelsBuilt because members are built in order of declaration
    // and the constructor arguments use them. The factory hands out the same panel on each run, so
    // only panelsBuilt can show a second build.
    SocialNetworkMobile network{web,
        [this](const display::Rectangle&, std::shared_ptr<Authentication>, std::shared_ptr<native::ISocialWebApi>) {
            ++panelsBuilt;
            return panel;
        }};
    Outcome outcome;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(SocialNetworkMobileTest, AnswersSafelyBeforeAnyNetworkIsSelected)
{
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::NONE);
    EXPECT_FALSE(network.connected());
    EXPECT_FALSE(network.getFriends().has_value());
    EXPECT_EQ(network.getFriend("1"), nullptr);

    // Left empty at first, so a callback that never runs does not pass for one that answered
    // false.
    std::optional<bool> scoresRead;
    network.readFriendsScores([&](bool read) { scoresRead = read; });
    EXPECT_EQ(scoresRead, false);

    serial::Value scoreFailure;
    network.postScore(7, [&](const serial::Value&, const serial::Value& failure) { scoreFailure = failure; });
    EXPECT_TRUE(scoreFailure.isObject()) << "an empty failure object still counts as a failure";

    serial::Value requestFailure;
    network.getAllRequests("", [&](const serial::Value&, const serial::Value& failure) { requestFailure = failure; });
    EXPECT_TRUE(requestFailure.toBool());

    bool friendsFailed = false;
    network.initFriends([] { FAIL() << "no network, no friends"; }, [&] { friendsFailed = true; });
    EXPECT_TRUE(friendsFailed);
    EXPECT_TRUE(web->calls.empty());
}

TEST_F(SocialNetworkMobileTest, WithoutACodeOrAStoredTokenShowsNoPanel)
{
    // A stored network name without a token is not enough to sign in: the attempt ends at once
    // with NOT_CACHED and the network stays NONE.
    folder.session->setLoginNetwork(std::string(SocialNetwork::FACEBOOK));
    signIn(std::nullopt);

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, SocialNetworkMobile::NOT_CACHED);
    EXPECT_EQ(panelsBuilt, 0);
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::NONE);
}

TEST_F(SocialNetworkMobileTest, AnUnknownCodeLogsAndSelectsNothing)
{
    signIn(std::string(SocialNetwork::GOOGLE));

    EXPECT_EQ(outcome.error, AbstractSocialNetwork::NOT_SELECTED);
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::NONE);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(
        lines.back().find("LoginMobile::getNetwork Social network [GG] has not been initialized"), std::string::npos);
}

TEST_F(SocialNetworkMobileTest, SignsInThroughFacebookAndKeepsItSelectedAfterSignOut)
{
    signIn(std::string(SocialNetwork::FACEBOOK));
    // The panel has started but answered nothing, so the attempt is open and outcome.calls must
    // still be 0.
    ASSERT_EQ(panel->starts, 1);
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::FACEBOOK) << "selected before the attempt ends";
    EXPECT_EQ(outcome.calls, 0);

    // The token goes into the session before onSuccess runs, because that is when the network
    // passes it on: web->session then reads token-1.
    folder.session->setAccessToken(std::string("token-1"));
    panel->onSuccess(folder.session);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.session, folder.session);
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(network.connected());
    EXPECT_EQ(web->session, "token-1");

    std::optional<bool> signedOut;
    network.logOut([&](bool done) { signedOut = done; });
    EXPECT_EQ(signedOut, true);
    EXPECT_EQ(panel->logouts, 1);
    EXPECT_FALSE(network.connected());
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::FACEBOOK);

    signIn(std::string(SocialNetwork::FACEBOOK));
    EXPECT_EQ(panelsBuilt, 1) << "the panel is built once and signs in again";
    EXPECT_EQ(panel->starts, 2);
}

TEST_F(SocialNetworkMobileTest, AStoredSessionSignsInWithItsOwnNetwork)
{
    folder.session->setLoginNetwork(std::string(SocialNetwork::FACEBOOK));
    folder.session->setAccessToken(std::string("stored"));
    signIn(std::nullopt);

    EXPECT_EQ(panelsBuilt, 1);
    EXPECT_EQ(network.getNetworkId(), SocialNetwork::FACEBOOK);
    // The panel's own failure text must reach the caller unchanged, with a null session beside it.
    panel->onFailure("Wrong passphrase");
    EXPECT_EQ(outcome.error, "Wrong passphrase");
    EXPECT_EQ(outcome.session, nullptr);
    EXPECT_EQ(panel->clears, 1) << "a failed panel drops its web-view listeners first";
}

} // namespace quor::core::test
