/*
 * Checks what the server receives for the operations of the service client, and how the platform
 * shapes store codes and device prefixes. The fixture signs in on Android, and sent() performs one
 * call against a local test server and hands back the single request that arrived. A table lists
 * each operation with its logical method, its path with its own query, and its body; the loop adds
 * the login keys and translates PUT before comparing. The platform is static state in DeviceUtil,
 * so it is set before each use and put back afterwards.
 */
#include "ServiceTestServer.h"

#include "core/utils/DeviceUtil.h"
#include "engine/serial/Json.h"

namespace quor::core {
namespace {

using Call = std::function<void(QuorvaneService&, QuorvaneService::ReplyFn, QuorvaneService::ReplyFn)>;

serial::Value json(const char* text)
{
    return serial::Json::parse(text);
}

// Wraps raw bytes the way a binary receipt is handed to the client, as a shared byte array inside
// a value.
serial::Value bytes(std::vector<std::uint8_t> content)
{
    return serial::Value(std::make_shared<serial::ByteArray>(serial::ByteArray{std::move(content)}));
}

/// The system reads as the given one, with no forced platform and no desktop runtime.
void runOn(std::string_view system, bool desktop = false)
{
    DeviceUtil::start(system);
    // The desktop flag is written on each call, false included, so a desktop case cannot leak into
    // the one after it.
    DeviceUtil::setDesktopRuntime(desktop);
}

class QuorvaneServiceEndpointsTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The table below expects "gg" and "GG_", which hold for Android only, so the system is
        // fixed before any request.
        runOn(DeviceUtil::ANDROID);
        signIn();
    }
    void TearDown() override
    {
        // The tests below change the system and force a platform; this undoes both for whatever
        // runs next in the process.
        runOn(DeviceUtil::ANDROID);
        ServiceTest::TearDown();
    }

    /// Sends one request and gives what the server received of it.
    std::optional<test::Received> sent(const Call& call)
    {
        // The server keeps its list across the calls of one test, so the new request is found by
        // comparing with the count from before.
        const auto before = server.received().size();
        Callbacks callbacks;
        // The pointer from client() is dropped when this statement ends, yet the reply still has
        // to arrive: a caller need not hold on to the client.
        call(*client(), callbacks.complete(), callbacks.error());
        EXPECT_TRUE(runUntil([&] { return callbacks.outcome->ended(); }));
        const auto received = server.received();
        // Nothing sent and more than one request sent both give an empty result, so a caller's
        // single check also rules out duplicates.
        if (received.size() != before + 1) {
            return std::nullopt;
        }
        return received.back();
    }
};

TEST_F(QuorvaneServiceEndpointsTest, EveryOperationReachesTheServerWithItsMethodPathQueryAndBody)
{
    // The method is the logical one, so PUT is listed as PUT, and the target is written without
    // login keys. The loop below turns both into what travels.
    struct Case {
        const char* name;
        Call call;
        const char* method;
        const char* target;
        const char* body;
    };
    using S = QuorvaneService;
    using F = QuorvaneService::ReplyFn;
    const std::string login = LOGIN_QUERY;
    const std::vector<Case> cases{
        {"getVersion", [](S& s, F c, F e) { s.getVersion("main", c, e); }, "GET", "/configuration/solitaire/main", ""},
        {"getMeData", [](S& s, F c, F e) { s.getMeData(c, e); }, "GET", "/me/solitaire/data", ""},
        {"getAchievements", [](S& s, F c, F e) { s.getAchievements(c, e); }, "GET", "/me/solitaire/achievements", ""},
        {"postAchievements", [](S& s, F c, F e) { s.postAchievements(json(R"({"quests":[1,2]})"), c, e); }, "POST",
            "/me/solitaire/achievements", R"({"quests":[1,2]})"},
        {"getCurrency", [](S& s, F c, F e) { s.getCurrency(c, e); }, "GET", "/me/solitaire/currency", ""},
        {"postCurrency", [](S& s, F c, F e) { s.postCurrency(json(R"({"coins":5})"), c, e); }, "POST",
            "/me/solitaire/currency", R"({"coins":5})"},
        {"getMatches",
            [](S& s, F c, F e) {
                // The revisions are joined with a plain comma, and the key is left out altogether
                // when the list is empty, as the next case shows.
                s.getMatches({"17:3", "18:1"}, c, e);
            },
            "GET", "/matches/solitaire&knownRevisions=17:3,18:1", ""},
        {"getMatches, none known", [](S& s, F c, F e) { s.getMatches({}, c, e); }, "GET", "/matches/solitaire", ""},
        {"putNewMatch", [](S& s, F c, F e) { s.putNewMatch("FB_9", c, e); }, "PUT",
            "/matches/solitaire&invitedplayer=FB_9", "{}"},
        {"putNewMatch, anonymous", [](S& s, F c, F e) { s.putNewMatch("FB_9", c, e, true); }, "PUT",
            "/matches/solitaire&invitedplayer=FB_9&matchmakingmode=random", "{}"},
        {"putNewRandomMatch", [](S& s, F c, F e) { s.putNewRandomMatch(c, e); }, "PUT",
            "/matches/solitaire&matchmakingmode=random&randomusers=", "{}"},
        {"putNewRandomMatch, with users",
            [](S& s, F c, F e) {
                // Compare the case before: without users the randomusers key is still sent, with
                // nothing after the equals sign.
                s.putNewRandomMatch(c, e, {}, std::vector<std::string>{"FB_1", "FB_2"});
            },
            "PUT", "/matches/solitaire&matchmakingmode=random&randomusers=FB_1,FB_2", "{}"},
        {"putNewSingleplayerMatch", [](S& s, F c, F e) { s.putNewSingleplayerMatch(c, e); }, "PUT",
            "/matches/solitaire&matchmakingmode=singleplayer", "{}"},
        {"putJoinMatch", [](S& s, F c, F e) { s.putJoinMatch("17", c, e); }, "PUT", "/matches/17/players/me", "{}"},
        {"putNextTurnPlayers", [](S& s, F c, F e) { s.putNextTurnPlayers("17", "FB_2", c, e); }, "PUT",
            "/matches/17/nextturnplayers/FB_2", "{}"},
        {"putMatchStatus", [](S& s, F c, F e) { s.putMatchStatus("17", "done", c, e); }, "PUT",
            "/matches/17/status/done", "{}"},
        {"getMatchData, an id holding a slash", [](S& s, F c, F e) { s.getMatchData("a/b c", c, e); }, "GET",
            "/matches/a%2Fb%20c/data", ""},
        {"postMatchData", [](S& s, F c, F e) { s.postMatchData("17", json(R"({"status":"inProgress"})"), c, e); },
            "POST", "/matches/17/data", R"({"status":"inProgress"})"},
        {"postPlayerState", [](S& s, F c, F e) { s.postPlayerState("17", json(R"({"numturns":2})"), c, e); }, "POST",
            "/matches/17/me/state", R"({"numturns":2})"},
        {"postUberMatchData",
            [](S& s, F c, F e) {
                // The argument true after the record ends up in the query as randomGame=true,
                // while the record itself is the body.
                s.postUberMatchData("17",
                    json(
                        R"({"datablob":{"a":1},"player_state":{"numturns":2},"status":"done","nextturnplayers":"FB_2"})"),
                    true, c, e);
            },
            "POST", "/matches/17&randomGame=true",
            R"({"datablob":{"a":1},"player_state":{"numturns":2},"status":"done","nextturnplayers":"FB_2"})"},
        {"getConversation", [](S& s, F c, F e) { s.getConversation("17", 4, c, e); }, "GET",
            "/matches/17/conversation&startindex=4", ""},
        {"putConversation, its text already encoded",
            [](S& s, F c, F e) { s.putConversation("17", "hi%20there%21", false, c, e); }, "PUT",
            "/matches/17/conversation/hi%20there%21&randomGame=false", "{}"},
        {"postDeviceID", [](S& s, F c, F e) { s.postDeviceID("dev 1", c, e); }, "PUT",
            "/me/solitaire/devices/GG_dev%201", "{}"},
        {"postBadgeCount", [](S& s, F c, F e) { s.postBadgeCount(3, c, e); }, "PUT", "/me/solitaire/badgecount/3",
            "{}"},
        {"postAppRequest",
            [](S& s, F c, F e) {
                // The data field holds JSON inside a string. Its inner quotes must stay escaped,
                // since unpacking it would change the record.
                s.postAppRequest(json(R"([{"message":"Hi","to":"9","data":"{\"gift\":1}"}])"), c, e);
            },
            "POST", "/me/solitaire/apprequests", R"([{"message":"Hi","to":"9","data":"{\"gift\":1}"}])"},
        {"postInitiateTransaction", [](S& s, F c, F e) { s.postInitiateTransaction(c, e); }, "POST",
            "/me/purchasehistory/gg&transactionStatus=initiated", ""},
        {"postPurchaseTransaction, a text receipt",
            [](S& s, F c, F e) { s.postPurchaseTransaction("receipt {text}", c, e, {}, "T1"); }, "POST",
            "/me/purchasehistory/gg&transactionStatus=completed&transactionId=T1", "receipt {text}"},
        {"postPurchaseTransaction, bytes and no id",
            [](S& s, F c, F e) {
                // Bytes cannot travel as text, so they are sent as Base64: 1, 2, 3 becomes AQID.
                // The missing id is written out as the word null instead of dropping the key.
                s.postPurchaseTransaction(bytes({1, 2, 3}), c, e, {}, std::nullopt);
            },
            "POST", "/me/purchasehistory/gg&transactionStatus=completed&transactionId=null", "AQID"},
        {"postCancelTransaction", [](S& s, F c, F e) { s.postCancelTransaction(c, e, "T1"); }, "POST",
            "/me/purchasehistory/gg&transactionStatus=cancelled&transactionId=T1", ""},
    };
    for (const auto& c : cases) {
        // Puts the case name into any failure message, as the checks below are the same lines for
        // each case.
        SCOPED_TRACE(c.name);
        const auto received = sent(c.call);
        ASSERT_TRUE(received);
        std::string target = c.target;
        // getVersion is the one operation in the table that goes out without login keys, even for
        // a signed-in user.
        const bool needsLogin = std::string(c.name) != "getVersion";
        if (needsLogin) {
            // The login keys come first, then the operation's own.
            const auto ownQuery = target.find('&');
            // For "/matches/17/conversation&startindex=4" the cut falls at the ampersand, giving
            // the path, the login query, then "&startindex=4". Without an ampersand find() returns
            // npos, so substr() keeps the whole path and nothing follows the login query.
            target
                = target.substr(0, ownQuery) + login + (ownQuery == std::string::npos ? "" : target.substr(ownQuery));
        }
        const bool put = std::string(c.method) == "PUT";
        // A PUT travels as a POST that names the real method in an override header; for GET and
        // POST that header must be absent or empty.
        EXPECT_EQ(received->method, put ? "POST" : c.method);
        EXPECT_EQ(received->methodOverride, put ? "PUT" : "");
        EXPECT_EQ(received->target, target);
        EXPECT_EQ(received->body, c.body);
        // The content type is compared only where there is a body; GET requests and POSTs with an
        // empty body leave it open.
        if (!received->body.empty()) {
            EXPECT_EQ(received->contentType, "text/plain;charset=UTF-8");
        }
    }
}

TEST_F(QuorvaneServiceEndpointsTest, TheStoreCodeFollowsTheForcedPlatformWhileTheDevicePrefixFollowsTheSystem)
{
    // An empty forced text means that no platform is forced. The two expected values differ in
    // their source, so each row checks both.
    struct Case {
        std::string_view system;
        std::string forced;
        bool desktop;
        const char* storeCode;
        const char* devicePrefix;
    };
    // The second row carries the point: forcing Kindle on Android moves the store code from "gg"
    // to "az" but leaves the prefix at "GG_". The last two rows differ in the desktop flag alone,
    // which turns "fb" into "air".
    const std::vector<Case> cases{
        {DeviceUtil::ANDROID, "", false, "gg", "GG_"},
        {DeviceUtil::ANDROID, std::string(DeviceUtil::KINDLE), false, "az", "GG_"},
        {DeviceUtil::IOS, "", false, "aa", "AA_"},
        {"LNX", "", false, "fb", "AA_"},
        {"LNX", "", true, "air", "AA_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeCode);
        // Also clears the platform that the previous row forced; otherwise the iOS row would still
        // read as Kindle.
        runOn(c.system, c.desktop);
        if (!c.forced.empty()) {
            DeviceUtil::setAndForcePlatform(c.forced);
        }
        EXPECT_EQ(QuorvaneService::getPrefix(), c.storeCode);
        EXPECT_EQ(QuorvaneService::devicePrefix(), c.devicePrefix);
    }

    // The same rule seen from the server: with Kindle forced, the registered device id still
    // begins with "GG_".
    runOn(DeviceUtil::ANDROID);
    DeviceUtil::setAndForcePlatform(std::string(DeviceUtil::KINDLE));
    const auto received = sent([](QuorvaneService& s, auto c, auto e) { s.postDeviceID("d1", c, e); });
    ASSERT_TRUE(received);
    EXPECT_EQ(received->target, std::string("/me/solitaire/devices/GG_d1") + LOGIN_QUERY);
}

TEST_F(QuorvaneServiceEndpointsTest, ADesktopPurchaseCompletesWithNullBeforeReturningAndSendsNothing)
{
    runOn("LNX", true);
    Callbacks callbacks;
    client()->postPurchaseTransaction("receipt", callbacks.complete(), callbacks.error(), {}, "T1");
    // Checked before the event loop has run at all, so the completion must have been called inside
    // postPurchaseTransaction.
    ASSERT_TRUE(callbacks.outcome->completed);
    EXPECT_TRUE(callbacks.outcome->completed->isNull());
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
    // The condition never holds, so this runs the loop for the full 50 ms and gives a stray
    // request or a second callback time to show up.
    runUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(callbacks.outcome->calls, 1);
}

} // namespace
} // namespace quor::core
