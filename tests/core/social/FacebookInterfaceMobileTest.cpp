/*
 * Drives a FacebookInterfaceMobile against a recording web API and a fake sign-in panel, so each
 * test decides when and how a request is answered. After the fixture's sign-in, a test calls the
 * interface, checks the recorded requests by index, and answers or fails them by that same index.
 * Replies run inside the test's own call, so results can be checked on the next line. Application
 * id, log target and native sign-on are shared by the whole process, so a test that changes one
 * must put it back or leave that to the fixture.
 */
#include "core/social/FacebookInterfaceMobile.h"
#include "core/logging/Log.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/FakeSocialWeb.h"
#include "core/social/SocialNetworkUser.h"

#include <gtest/gtest.h>

#include <set>

namespace quor::core::test {

namespace {

constexpr const char* appId = "4242";
// The log check at the end of the graph call test searches for this exact text, so it must not be
// something an ordinary log line contains.
constexpr const char* token = "user-token";

/// Native sign-on that knows which friends have the game.
class InstalledFriends : public IQuorvaneFacebookUtils {
public:
    explicit InstalledFriends(std::set<std::string> installed) : _installed(std::move(installed)) { }
    bool supportsSSO() const override { return true; }
    bool beginLogin(const std::string&, const Texts&, std::function<void()>) override { return false; }
    std::string fbAccesToken() const override { return {}; }
    std::string fbUid() const override { return {}; }
    std::optional<std::string> fbName() const override { return std::nullopt; }
    std::string fbExpireDate() const override { return {}; }
    bool fbLogout() override { return false; }
    // Gives 1 for a listed uid and -1 for any other, never 0. The friends test expects -1 to leave
    // a friend marked as not installed.
    std::int32_t hasInstalledGame(const std::string& uid) override { return _installed.contains(uid) ? 1 : -1; }
    void showFacebookRequestDialog(const std::string&, const std::optional<std::string>&,
        const std::optional<std::string>&, const std::optional<Texts>&, const std::optional<Texts>&,
        const std::optional<Texts>&, bool) override
    {
    }
    void shareGenericMessageWithImage(
        const std::string&, const std::string&, bool, const std::shared_ptr<display::Bitmap>&) override
    {
    }
    void requestWritePublish(std::function<void(bool)>) override { }
    bool hasRequestWritePublish() const override { return false; }

private:
    std::set<std::string> _installed;
};

class FacebookInterfaceMobileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformConstants::setAppId(appId);
        PlatformConstants::setAppSecret("app-secret");
        Log::addTarget([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The target captures this fixture and writes to its lines, so it must go before the
        // fixture is destroyed.
        Log::removeTarget();
        // Runs even when an assertion ended the test early, so an installed fake does not reach
        // the next test.
        QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
    }

    // Leaves the interface connected as user 1001. The session gets its uid and token before
    // init() receives it, and onSuccess can be called only once the panel has been given its
    // handlers, since an empty one would throw. Clearing the calls makes the test's first request
    // index 0.
    void signIn()
    {
        folder.session->setUid(std::string("1001"));
        folder.session->setAccessToken(std::string(token));
        facebook->init("FB", folder.session, display::Rectangle{}, nullptr, {});
        panel->onSuccess(folder.session);
        web->calls.clear();
    }
    // Finds a substring in any line logged since SetUp, so a hit does not tell which call wrote
    // it.
    bool logged(const std::string& text) const
    {
        return std::any_of(
            lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != std::string::npos; });
    }

    // Members are built in this order and destroyed in reverse: the web and the panel exist before
    // the interface that uses them, and the folder outlives the interface, which was given its
    // session.
    SessionFolder folder{"core-social-graph"};
    std::shared_ptr<FakeSocialWeb> web = std::make_shared<FakeSocialWeb>();
    std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>();
    std::shared_ptr<FacebookInterfaceMobile> facebook = create<FacebookInterfaceMobile>(web,
        [this](const display::Rectangle&, std::shared_ptr<Authentication>, std::shared_ptr<native::ISocialWebApi>) {
            // The same panel is handed out whatever the arguments, so a test reaches its handlers
            // and counters through the fixture.
            return panel;
        });
    std::vector<std::string> lines;
};

// Covers a digit id with a name, an id with a letter, and a digit id without a name.
constexpr const char* friendList = R"([{"id": "11", "name": "Ann"}, {"id": "x7", "name": "Odd"}, {"id": "12"}])";
// The uids are numbers here but text in the friend list, so 11 has to match "11". Friend 12 gets
// no row, and 99 is nobody's entry in the list.
constexpr const char* friendRows
    = R"([{"uid": 11, "pic_square": "ann-square.png", "sex": "female"}, {"uid": 99, "pic": "stranger.png"}])";

} // namespace

TEST_F(FacebookInterfaceMobileTest, LoadsFriendsThenTheirDetailsForDigitIdsOnly)
{
    signIn();
    int successes = 0;
    facebook->initFriends([&] { ++successes; }, [] { FAIL(); });
    ASSERT_EQ(web->calls.size(), 1u);
    EXPECT_EQ(web->calls[0].path, "/me/friends");
    EXPECT_EQ(web->calls[0].method, "GET");

    // The reply runs before answer() returns, so the details query it triggers is already recorded
    // as call 1.
    web->answer(0, friendList);
    ASSERT_EQ(web->calls.size(), 2u);
    EXPECT_EQ(web->calls[1].kind, "fql");
    // Of the ids 11, x7 and 12, only the all-digit ones go into the query, giving "11,12".
    EXPECT_EQ(web->calls[1].path,
        "SELECT uid, profile_update_time, birthday_date, pic_square, username, pic, "
        "hometown_location, sex FROM user WHERE uid IN (11,12)");
    EXPECT_EQ(successes, 0) << "the details come first";

    web->answer(1, friendRows);
    EXPECT_EQ(successes, 1);
    const auto friends = facebook->getFriends();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 3u);
    EXPECT_EQ((*friends)[0]->name, "Ann");
    EXPECT_EQ((*friends)[0]->getSmallPic(), "ann-square.png");
    EXPECT_EQ((*friends)[0]->sex, "female");
    // x7 was left out of the query but stays in the list, with the network prefix in front of its
    // id.
    EXPECT_EQ((*friends)[1]->userid, "FB_x7");
    // A friend without a name is shown by its id.
    EXPECT_EQ((*friends)[2]->name, "12");
    EXPECT_EQ(facebook->getFriend("99")->getSmallPic(), "stranger.png") << "a row outside the list joins the table";

    facebook->initFriends([&] { ++successes; });
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(web->calls.size(), 2u) << "a received list is not asked again";
    EXPECT_FALSE(logged("FRIENDS LIST NOT INITIALIZED"));
}

TEST_F(FacebookInterfaceMobileTest, AnswersOnlyTheLatestFriendListCaller)
{
    signIn();
    int first = 0;
    int second = 0;
    facebook->initFriends([&] { ++first; });
    facebook->initFriends([&] { ++second; });
    ASSERT_EQ(web->calls.size(), 2u) << "both requests go out";
    web->answer(0, friendList);
    // The two list requests are calls 0 and 1, so the details query sent by the answer to call 0
    // is call 2.
    web->answer(2, friendRows);
    web->answer(1, friendList);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    bool early = false;
    facebook->initFriends([&] { early = true; });
    EXPECT_TRUE(early) << "the list counts as received while details are still out";
}

TEST_F(FacebookInterfaceMobileTest, AFailedFriendListIsLoggedAndReported)
{
    signIn();
    bool failed = false;
    facebook->initFriends([] { FAIL(); }, [&] { failed = true; });
    web->fail(0, "graph down");
    EXPECT_TRUE(failed);
    EXPECT_TRUE(logged("FacebookInterface::handleFriendsLoad"));
    EXPECT_TRUE(logged("graph down"));
    // The list is present but empty, otherwise value() would throw. This call also writes the line
    // the next check looks for, so it has to come first.
    EXPECT_FALSE(facebook->getFriends().value().size());
    EXPECT_TRUE(logged("FacebookInterface::getFriends + FRIENDS LIST NOT INITIALIZED + call initFriends"));
}

TEST_F(FacebookInterfaceMobileTest, MarksFriendsInstalledFromTheNativeSignOn)
{
    signIn();
    QuorvaneServiceLocator::quorvaneFacebookUtils() = std::make_shared<InstalledFriends>(std::set<std::string>{"11"});
    facebook->initFriends({});
    // The installed flag is expected right after the list, with the details query still
    // unanswered.
    web->answer(0, friendList);
    EXPECT_TRUE(facebook->getFriend("11")->appInstalledByUser);
    EXPECT_FALSE(facebook->getFriend("12")->appInstalledByUser) << "no information counts as not installed";

    QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
    facebook->logOut();
    facebook->initFriends({});
    // Signing out makes the list be asked for again. Calls 0 and 1 were the first list and its
    // details, so the new list is call 2.
    web->answer(2, friendList);
    EXPECT_TRUE(facebook->getFriend("12")->appInstalledByUser) << "without native sign-on everyone keeps the game";
}

TEST_F(FacebookInterfaceMobileTest, FindsOneUserAndKeepsItsPlaceholder)
{
    signIn();
    bool refused = false;
    facebook->getUser(
        "1 OR 1=1", [](auto) { FAIL(); }, [&] { refused = true; });
    // No answer was given, so the refusal came directly from getUser().
    EXPECT_TRUE(refused);
    EXPECT_TRUE(web->calls.empty()) << "no other text than digits reaches a query";

    std::shared_ptr<SocialNetworkUser> found;
    facebook->getUser(
        "77", [&](auto user) { found = std::move(user); }, [] { FAIL(); });
    ASSERT_EQ(web->calls.size(), 1u);
    // The text is compared whole, so field order counts. Unlike the friends' query, this one does
    // not ask for username.
    EXPECT_EQ(web->calls[0].path,
        "SELECT uid, profile_update_time, birthday_date, pic_square, pic, hometown_location, sex FROM user WHERE uid "
        "IN (77)");
    web->answer(0, R"([{"uid": "77", "pic": "p77.png"}])");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getSmallPic(), "p77.png");

    std::shared_ptr<SocialNetworkUser> again;
    // The user found before is handed over at once, as the same object and without a second
    // request.
    facebook->getUser("77", [&](auto user) { again = std::move(user); }, {});
    EXPECT_EQ(again, found);
    EXPECT_EQ(web->calls.size(), 1u);

    bool missing = false;
    facebook->getUser(
        "78", [](auto) { FAIL(); }, [&] { missing = true; });
    // An empty array is a successful reply from the web, yet the caller must get the failure
    // callback. It is call 1 because the repeated lookup of 77 sent nothing.
    web->answer(1, "[]");
    EXPECT_TRUE(missing) << "a query that finds nobody does not succeed";
}

TEST_F(FacebookInterfaceMobileTest, ReadsScoresOfKnownFriendsOnly)
{
    signIn();
    facebook->initFriends({});
    web->answer(0, friendList);
    // Starts empty, so a callback that never ran differs from one that reported false.
    std::optional<bool> read;
    facebook->readFriendsScores([&](bool ok) { read = ok; });
    ASSERT_EQ(web->calls.back().path, "/4242/scores");
    // Only the first row counts: 555 is not a friend and the last user has no id, and neither
    // makes the read fail. The score 4456448 does not fit into 16 bits.
    web->answer(web->calls.size() - 1,
        R"([{"user": {"id": "11"}, "score": 4456448}, {"user": {"id": "555"}, "score": 9}, {"user": {}, "score": 3}])");
    EXPECT_EQ(read, true);
    EXPECT_EQ(facebook->getFriend("11")->score, 4456448);
    EXPECT_EQ(facebook->getFriend("12")->score, SocialNetworkUser::NO_SCORE);

    facebook->readFriendsScores([&](bool ok) { read = ok; });
    web->fail(web->calls.size() - 1);
    EXPECT_EQ(read, false);
    EXPECT_TRUE(logged("FacebookInterface::readFriendsScores"));
}

TEST_F(FacebookInterfaceMobileTest, WithoutAnApplicationThereAreNoScoresToRead)
{
    signIn();
    PlatformConstants::setAppId("");
    const auto callsBefore = web->calls.size();
    std::optional<bool> read;
    facebook->readFriendsScores([&](bool ok) { read = ok; });
    PlatformConstants::setAppId(appId);
    EXPECT_EQ(web->calls.size(), callsBefore);
    // With no application id nothing is sent, and the caller is still told the read succeeded.
    EXPECT_EQ(read, true);
}

TEST_F(FacebookInterfaceMobileTest, SendsEachGraphCallWithItsParameters)
{
    signIn();
    facebook->postScore(321);
    facebook->postAchievement("https://host/deck1.html");
    facebook->postToFeed("", "link", "pic", "cap", "desc", "msg");
    facebook->postToFeed("game", "link", "pic", "cap", "desc", "msg");
    facebook->getAllRequests("gifts", {});
    facebook->registerAchievement("app-token", "https://host/a.html", 3);
    facebook->deleteAchievement("app-token", "https://host/a.html");
    facebook->getAllAchievements("app-token");
    facebook->setAppAccessToken({});
    facebook->createTestUser("app-token", "Test Person", "basic_info", true, {});
    facebook->deleteRequest("req_5", {});

    struct Expected {
        std::string path, method, name, value;
    };
    // One row per call above, in the same order, each checking a single parameter. "<absent>" is
    // what param() returns for a missing name, so the first feed post must leave out its empty
    // type. The deletion has no row, hence the extra one in the count.
    const std::vector<Expected> expected{
        {"/1001/scores", "POST", "score", "321"},
        {"/1001/achievements", "POST", "achievement", "https://host/deck1.html"},
        {"/1001/feed", "POST", "type", "<absent>"},
        {"/1001/feed", "POST", "type", "game"},
        {"/1001/apprequests", "GET", "filter", "<absent>"},
        {"/4242/achievements", "POST", "display_order", "3"},
        {"/4242/achievements", "DELETE", "achievement", "https://host/a.html"},
        {"/4242/achievements", "GET", "access_token", "app-token"},
        {"/oauth/access_token", "GET", "grant_type", "client_credentials"},
        {"/4242/accounts/test-users", "POST", "locale", "en_US"},
    };
    ASSERT_EQ(web->calls.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].path + " " + expected[i].name);
        EXPECT_EQ(web->calls[i].path, expected[i].path);
        EXPECT_EQ(web->calls[i].method, expected[i].method);
        EXPECT_EQ(param(web->calls[i].params, expected[i].name), expected[i].value);
    }
    // Calls 0 to 4 act for the signed-in user and carry the user's token; call 7, for example,
    // carries the application's token instead.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(param(web->calls[i].params, "access_token"), token) << web->calls[i].path;
    }
    EXPECT_EQ(param(web->calls[3].params, "message"), "msg");
    EXPECT_EQ(param(web->calls[8].params, "client_secret"), "app-secret");
    EXPECT_EQ(param(web->calls[9].params, "installed"), "true");
    EXPECT_EQ(web->calls.back().kind, "delete");
    EXPECT_EQ(web->calls.back().path, "req_5");
    EXPECT_FALSE(logged(token)) << "no token in the log";
}

TEST_F(FacebookInterfaceMobileTest, OpensTheSendDialogForTheNetworkIdOfAGameUser)
{
    signIn();
    facebook->sendMessage("Play?", "https://host/solitaire?", "FB_1234");
    // An id without the network prefix is passed on as it is, while "FB_1234" becomes "1234".
    facebook->sendMessage("Play?", "https://host/solitaire?", "5678");
    ASSERT_EQ(web->calls.size(), 2u);
    EXPECT_EQ(web->calls[0].kind, "ui");
    EXPECT_EQ(web->calls[0].path, "send");
    EXPECT_EQ(param(web->calls[0].params, "to"), "1234");
    EXPECT_EQ(param(web->calls[0].params, "description"), "Play?");
    EXPECT_EQ(param(web->calls[1].params, "to"), "5678");

    serial::Value failure;
    // An unsupported request reports through the error argument before returning, whereas a
    // purchase throws.
    facebook->sendRequest("m", {"1"}, "", [&](const serial::Value&, const serial::Value& error) { failure = error; });
    EXPECT_EQ(failure.toText(), "not implemented");
    EXPECT_THROW(facebook->makePurchase("coins", 1, {}), std::logic_error);
}

TEST_F(FacebookInterfaceMobileTest, SignOutWhenNotConnectedStillEmptiesTheTable)
{
    // There was no sign-in and no init(), yet the friend list still loads, which gives the
    // sign-out something to empty.
    facebook->initFriends({});
    web->answer(0, friendList);
    ASSERT_EQ(facebook->getFriends()->size(), 3u);

    std::optional<bool> signedOut;
    facebook->logOut([&](bool done) { signedOut = done; });
    EXPECT_EQ(signedOut, true);
    // The panel is not asked to log out because nobody is connected, though the caller still gets
    // true.
    EXPECT_EQ(panel->logouts, 0);
    EXPECT_TRUE(facebook->getFriends()->empty());

    // An unknown id yields a placeholder named after the id, and the table keeps it, so the second
    // lookup returns the same object.
    const auto placeholder = facebook->getFriend("31");
    EXPECT_EQ(placeholder->name, "31");
    EXPECT_EQ(placeholder->getSmallPic(), "images/profile.gif");
    EXPECT_EQ(facebook->getFriend("31"), placeholder);
}

} // namespace quor::core::test
