/*
 * Exercises how the service client sends requests and reports their end: answers given on the
 * device, server replies, errors, busy signals, logging and the protection of the access token.
 * Tests build a client from the fixture, pass it a pair of callbacks and run the event loop until
 * one of them has been called. Cases that depend on a delay use a manual clock, moved on by
 * pass(); the others wait on a real local server. The busy count and its two signals are static
 * and shared by all clients, so tests check that the count is back to zero.
 */
#include "ServiceTestServer.h"

#include "core/service/QuorvaneGames.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Json.h"

#include <stdexcept>

namespace quor::core {
namespace {

using namespace std::chrono_literals;

/// Counts the busy signals while it lives.
struct BusySignals {
    BusySignals()
    {
        // The handlers write to this object's counters, so the destructor has to disconnect them
        // before the counters disappear.
        _start = QuorvaneService::onStartUpadate().add([this] { ++started; });
        _finish = QuorvaneService::onFinishUpadate().add([this] { ++finished; });
    }
    ~BusySignals()
    {
        _start.disconnect();
        _finish.disconnect();
    }
    int started = 0;
    int finished = 0;

private:
    Connection _start;
    Connection _finish;
};

class QuorvaneServiceTransportTest : public test::ServiceTest {
protected:
    void TearDown() override
    {
        // The manual clock is global; going back to real time comes first, so the base teardown
        // does not run on a stopped clock.
        Clock::setManual(false);
        ServiceTest::TearDown();
    }

    /// Moves the manual clock on and lets due timers fire.
    static void pass(double ms)
    {
        // The order matters: the clock moves first so that timers count as due, and the queue is
        // drained last so that work posted by those timers runs within the same step.
        Clock::advance(ms);
        Timer::fireDue();
        MainQueue::drain();
    }

    test::Outcome run(
        const std::function<void(QuorvaneService&, QuorvaneService::ReplyFn, QuorvaneService::ReplyFn)>& call,
        int verbose = QuorvaneServiceVerbosity::ERRORS)
    {
        Callbacks callbacks;
        call(*client(verbose), callbacks.complete(), callbacks.error());
        EXPECT_TRUE(runUntil([&] { return callbacks.outcome->ended(); }));
        // Returned as a copy, because the callbacks object ends with this function.
        return *callbacks.outcome;
    }
};

TEST_F(QuorvaneServiceTransportTest, AGuestIsAnsweredOnTheDeviceATenthOfASecondLaterWithoutTheBusySignals)
{
    // Has to come before the calls, so that their delays are measured on the manual clock from the
    // start.
    Clock::setManual(true);
    BusySignals busy;
    Callbacks plain;
    Callbacks canned;
    client()->getMeData(plain.complete(), plain.error());
    client()->getMatches({}, canned.complete(), canned.error(), R"([{"id":"17"}])");
    // 99 ms must not be enough and the one after it must be, which fixes the delay at exactly 100
    // ms.
    pass(99);
    EXPECT_FALSE(plain.outcome->ended());
    pass(1);

    ASSERT_TRUE(plain.outcome->completed);
    // Without a canned reply a guest's call still completes, with an empty text and not with a
    // failure.
    EXPECT_EQ(plain.outcome->completed->asString(), "");
    // A canned list arrives spread, so its one record is the completion's argument.
    ASSERT_TRUE(canned.outcome->completed);
    ASSERT_TRUE(canned.outcome->completed->isObject());
    EXPECT_EQ(canned.outcome->completed->get("id").asString(), "17");
    EXPECT_FALSE(plain.outcome->failed || canned.outcome->failed);
    EXPECT_EQ(busy.started, 0);
    EXPECT_EQ(busy.finished, 0);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(QuorvaneServiceTransportTest, AGuestStillFetchesTheVersionWithoutLoginKeys)
{
    server.respondWith(200, R"({"minClientVersion":"1.0"})");
    const auto outcome = run([](QuorvaneService& s, auto c, auto e) { s.getVersion("prod", c, e); });
    ASSERT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.completed->get("minClientVersion").asString(), "1.0");
    ASSERT_EQ(server.received().size(), 1u);
    // The target ends after the path: a guest has no login keys to add, and this operation does
    // not need them.
    EXPECT_EQ(server.received()[0].target, "/configuration/solitaire/prod");
}

TEST_F(QuorvaneServiceTransportTest, OfflineModeAnswersEveryCallOnTheDeviceAndFailsThoseWithoutACannedReply)
{
    Clock::setManual(true);
    // Signed in on purpose, so that offline mode and not the guest rule is what keeps the calls on
    // the device.
    signIn();
    Callbacks canned;
    Callbacks bare;
    client(QuorvaneServiceVerbosity::DATA, true)->getCurrency(canned.complete(), canned.error(), R"({"currency":""})");
    client(QuorvaneServiceVerbosity::DATA, true)->getVersion("prod", bare.complete(), bare.error());
    pass(100);

    ASSERT_TRUE(canned.outcome->completed);
    EXPECT_EQ(canned.outcome->completed->get("currency").asString(), "");
    ASSERT_TRUE(bare.outcome->failed);
    // Offline, a call without a canned reply fails with undefined, whereas the same gap for a
    // guest online completes with an empty text.
    EXPECT_TRUE(bare.outcome->failed->isUndefined());
    EXPECT_FALSE(bare.outcome->completed);
    EXPECT_TRUE(server.received().empty());
    // Nothing is logged even at the DATA level, the highest one used here.
    EXPECT_TRUE(lines.empty());
}

TEST_F(QuorvaneServiceTransportTest, AnEmptyStoredTokenCountsAsLoggedInAndSendsTheNetworkAlone)
{
    signIn(std::string());
    run([](QuorvaneService& s, auto c, auto e) { s.getMatches({"5:2"}, c, e); });
    ASSERT_EQ(server.received().size(), 1u);
    // The access_token key is left out and not sent empty, and the operation's own key follows the
    // network directly.
    EXPECT_EQ(server.received()[0].target, "/matches/solitaire?login_network=FB&knownRevisions=5:2");
}

TEST_F(QuorvaneServiceTransportTest, PagesAndUnreadableRepliesFailWhileTheServersOwnTextsComplete)
{
    signIn();
    struct Case {
        const char* name;
        std::string reply;
        // Chooses the operation: getMatchData expects a record, while postMatchData also accepts
        // plain text such as a revision number.
        bool readAsRecord;
        bool fails;
    };
    // The same kind of reply can go either way: a bare word fails where a record is read, while
    // "17" completes for a post. The case " {x" completes because the blank in front keeps it from
    // being read as JSON.
    const std::vector<Case> cases{
        {"a doctype", "<!DOCTYPE html><html><body>Sign in</body></html>", false, true},
        {"a page in capitals", "<HTML><BODY>Wi-Fi login</BODY></HTML>", false, true},
        {"a page after a byte order mark", "\xEF\xBB\xBF<html>portal</html>", false, true},
        {"a page after blanks", " \r\n\t<!doctype html>", false, true},
        {"a comment", "<!-- portal -->", false, true},
        {"broken JSON", R"({"currency": )", true, true},
        {"a bare word where a record is read", "Welcome to the lounge", true, true},
        {"a revision as a bare number", "17", false, false},
        {"a record", R"({"blobRevisionId":3})", true, false},
        {"an empty reply", "", true, false},
        {"a text with a blank before a brace", " {x", false, false},
        {"a text mentioning html later", "OK <html>", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.respondWith(200, c.reply);
        const auto outcome = c.readAsRecord
            ? run([](QuorvaneService& s, auto ok, auto err) { s.getMatchData("17", ok, err); })
            : run([](QuorvaneService& s, auto ok, auto err) { s.postMatchData("17", nullptr, ok, err); });
        // One call in total, so a reply cannot both complete and fail.
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.failed.has_value(), c.fails);
        if (c.fails) {
            ASSERT_TRUE(outcome.failed->isString());
            // The failure carries the raw reply. It must also differ from the token marker, or a
            // captive portal's page would look like an expired login.
            EXPECT_EQ(outcome.failed->asString(), c.reply);
            EXPECT_NE(outcome.failed->asString(), QuorvaneService::BAD_FACEBOOK_TOKEN_CODE);
        } else {
            ASSERT_TRUE(outcome.completed);
            // The expected value comes from the client's own parser, so this checks that the
            // parsed reply is delivered, not the parsing rules themselves.
            const auto expected = QuorvaneService::parseResponse(c.reply);
            EXPECT_EQ(serial::Json::write(*outcome.completed), serial::Json::write(expected));
        }
    }
    EXPECT_TRUE(logMentions("recieved html instead of a response from server, you might be in an airport"));
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
}

TEST_F(QuorvaneServiceTransportTest, AnErrorReplyGivesTheTokenMarkerOrItsStatusAndIsLogged)
{
    signIn();
    // This reply names an invalid token in its text, and that turns the failure into the marker;
    // the 500 below has no such text and gives its status as a number.
    server.respondWith(401, "{\"error\":\"invalid auth_token:190/463 (expired)\"}");
    auto outcome = run([](QuorvaneService& s, auto c, auto e) { s.getMeData(c, e); });
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failed->asString(), QuorvaneService::BAD_FACEBOOK_TOKEN_CODE);

    server.respondWith(500, "overloaded");
    outcome = run([](QuorvaneService& s, auto c, auto e) { s.getMeData(c, e); });
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failed->toInt32(), 500);
    EXPECT_FALSE(outcome.completed);
    EXPECT_TRUE(logMentions("QuorvaneService::onRequestComplete + error reaching service text:"));
    EXPECT_TRUE(logMentions(" errorId: 500 response: overloaded"));
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
}

TEST_F(QuorvaneServiceTransportTest, NoServerListeningIsAFailureWithANumericCode)
{
    signIn();
    std::string deadUrl;
    {
        // The server lives just long enough to give a URL. Once the block ends nothing listens
        // there, so the connection fails.
        test::ServiceTestServer gone;
        deadUrl = gone.url();
    }
    Callbacks callbacks;
    create<QuorvaneService>("solitaire", deadUrl, login)->getMeData(callbacks.complete(), callbacks.error());
    ASSERT_TRUE(runUntil([&] { return callbacks.outcome->ended(); }));
    ASSERT_TRUE(callbacks.outcome->failed);
    // Only the type is checked, because there is no HTTP status to report when no server answered.
    EXPECT_TRUE(callbacks.outcome->failed->isNumber());
    EXPECT_TRUE(logMentions("error reaching service"));
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
}

TEST_F(QuorvaneServiceTransportTest, TheBusySignalsSpanOverlappingRequestsAndSurviveThrowingOrCancelledOnes)
{
    signIn();
    BusySignals busy;
    Callbacks first;
    Callbacks second;
    client()->getMeData(first.complete(), first.error());
    EXPECT_EQ(busy.started, 1);
    client()->getCurrency(second.complete(), second.error());
    EXPECT_EQ(QuorvaneService::busyCount(), 2);
    // The signals mark the edges of the whole busy span: with two requests out there is one start,
    // and the finish comes only after the last one ends.
    EXPECT_EQ(busy.started, 1);
    EXPECT_EQ(busy.finished, 0);
    ASSERT_TRUE(runUntil([&] { return first.outcome->ended() && second.outcome->ended(); }));
    EXPECT_EQ(busy.started, 1);
    EXPECT_EQ(busy.finished, 1);

    // A completion that throws still ends the busy state.
    bool thrown = false;
    client()->getMeData(
        [&thrown](const serial::Value&) {
            thrown = true;
            throw std::runtime_error("a broken handler");
        },
        nullptr);
    // Waits on the flag because this call has no Callbacks object that could report its end.
    ASSERT_TRUE(runUntil([&] { return thrown; }));
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
    EXPECT_EQ(busy.finished, 2);

    // A request cancelled while out never calls back and ends the busy state at once.
    Callbacks cancelled;
    // Kept in a variable, unlike in the calls above, because dispose() needs the client while its
    // request is still out.
    auto request = client();
    request->getMeData(cancelled.complete(), cancelled.error());
    EXPECT_EQ(QuorvaneService::busyCount(), 1);
    request->dispose();
    EXPECT_EQ(QuorvaneService::busyCount(), 0);
    EXPECT_EQ(busy.finished, 3);
    // Leaves time for the server's reply to arrive, so that a late callback would be noticed.
    runUntil([] { return false; }, 200ms);
    EXPECT_FALSE(cancelled.outcome->ended());
}

TEST_F(QuorvaneServiceTransportTest, EachVerbosityLevelAddsItsLinesAndNoLineCarriesTheToken)
{
    signIn();
    // Says which kinds of line a level must show. Each check compares the presence of a line with
    // the flag, so a line at too low a level fails just like a missing one.
    struct Case {
        int level;
        bool requestLines;
        bool replyLine;
    };
    const std::vector<Case> cases{
        {QuorvaneServiceVerbosity::ERRORS, false, false},
        {QuorvaneServiceVerbosity::RESPONSES, false, true},
        {QuorvaneServiceVerbosity::SERVICE_CALLS, true, true},
        {QuorvaneServiceVerbosity::DATA, true, true},
    };
    // The server echoes what it was sent, so that the reply line and the warning would show a token.
    server.respond([](const httplib::Request& request, httplib::Response& response) {
        // The override header marks the PUT calls, so those fail with 500 while POST and GET
        // succeed; one loop thus covers both reply lines and error warnings.
        response.status = request.get_header_value("X-HTTP-Method-Override").empty() ? 200 : 500;
        response.set_content("echo " + request.target, "text/plain");
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Lines from the previous level would otherwise satisfy the checks for this one.
        lines.clear();
        run([](QuorvaneService& s, auto ok,
                auto err) { s.postCurrency(serial::Json::parse(R"({"coins":7})"), ok, err); },
            c.level);
        EXPECT_EQ(logMentions("QuorvaneService::sendURLRequest [POST] headers: [] url: "), c.requestLines);
        EXPECT_EQ(logMentions(R"(QuorvaneService::sendURLRequest [POST] data: {"coins":7})"), c.requestLines);
        EXPECT_EQ(logMentions("QuorvaneService::onRequestComplete [/me/solitaire/currency] echo"), c.replyLine);
        // The key may appear in a logged URL, but the checks at the end of the loop require that
        // its value does not.
        EXPECT_EQ(logMentions("access_token="), c.requestLines || c.replyLine);

        run([](QuorvaneService& s, auto ok, auto err) { s.putJoinMatch("17", ok, err); }, c.level);
        EXPECT_EQ(logMentions("[PUT] headers: [X-HTTP-Method-Override: PUT]"), c.requestLines);
        // Expected at every level, ERRORS included, since a failed request is always worth a line.
        EXPECT_TRUE(logMentions("errorId: 500"));

        run([](QuorvaneService& s, auto ok, auto err) { s.getMatches({}, ok, err); }, c.level);
        // Request lines are for calls that change something: a GET stays out of the log even at
        // DATA.
        EXPECT_FALSE(logMentions("[GET] headers"));

        run([](QuorvaneService& s, auto ok,
                auto err) { s.postPurchaseTransaction("secret receipt", ok, err, {}, "T1"); },
            c.level);
        // The currency body above is logged in full from SERVICE_CALLS on, but a purchase receipt
        // must not be.
        EXPECT_FALSE(logMentions("data: secret receipt"));

        EXPECT_FALSE(logMentions(TOKEN));
        // The URL carries the token percent-encoded, so a search for the raw text alone could miss
        // it.
        EXPECT_FALSE(logMentions(ENCODED_TOKEN));
    }
}

TEST_F(QuorvaneServiceTransportTest, TheTokenNeverGoesOverPlainHttpToAnotherHost)
{
    signIn();
    BusySignals busy;
    Callbacks callbacks;
    create<QuorvaneService>("solitaire", "http://192.0.2.1:9", login)
        ->getMeData(callbacks.complete(), callbacks.error());
    // The refusal is delivered later from the event loop, so a caller never gets its error
    // callback before getMeData has returned.
    EXPECT_FALSE(callbacks.outcome->ended());
    ASSERT_TRUE(runUntil([&] { return callbacks.outcome->ended(); }, 2s));
    ASSERT_TRUE(callbacks.outcome->failed);
    // No start signal means that the request was refused before it counted as busy.
    EXPECT_EQ(busy.started, 0);
    EXPECT_TRUE(logMentions("refused to send the access token over plain HTTP"));
    EXPECT_FALSE(logMentions(TOKEN));
    EXPECT_FALSE(logMentions(ENCODED_TOKEN));
}

TEST_F(QuorvaneServiceTransportTest, ABodyThatCannotBeWrittenFailsLaterWithoutSending)
{
    signIn();
    BusySignals busy;
    auto looped = serial::Value::object();
    // The object now contains itself, so it has no finite JSON text.
    looped.asObject().set("self", looped);
    Callbacks callbacks;
    client()->postCurrency(looped, callbacks.complete(), callbacks.error());
    // Breaks the cycle, which would otherwise keep the object alive forever. The call must fail
    // all the same, so the body was already tried while postCurrency ran and only the report comes
    // later.
    looped.asObject().erase("self");
    EXPECT_FALSE(callbacks.outcome->ended());
    ASSERT_TRUE(runUntil([&] { return callbacks.outcome->ended(); }, 2s));
    EXPECT_TRUE(callbacks.outcome->failed);
    EXPECT_EQ(busy.started, 0);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(QuorvaneServiceTransportTest, AClientWithoutALoginRecordReadsTheStoreOfItsGame)
{
    const auto folder = std::filesystem::temp_directory_path() / ("core-quorvane-own-" + std::to_string(getpid()));
    io::Paths::setData(folder);
    // Closed after the path has changed, so the next open uses this folder and not the one of the
    // fixture.
    io::KeyValueStore::closeAll();
    io::SecureStore::closeAll();
    {
        // The block ends this record before the client is built, so the client can get the login
        // only from the stores.
        Authentication stored(QuorvaneGames::SOLITAIRE);
        stored.setLoginNetwork("FB");
        stored.setAccessToken("stored-token");
    }
    // No login record is passed, unlike in the other tests, so the client has to make its own from
    // the game's name.
    const auto own = create<QuorvaneService>(QuorvaneGames::SOLITAIRE, server.url());
    ASSERT_TRUE(own->authentication);
    EXPECT_TRUE(own->authentication->isLoggedIn());
    // The game id is held with a leading slash, ready to be put into a path such as
    // /matches/solitaire.
    EXPECT_EQ(own->gameId, "/solitaire");
    // The stores are closed before their folder is deleted, so none stays open on files that are
    // gone.
    io::KeyValueStore::closeAll();
    io::SecureStore::closeAll();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace quor::core
