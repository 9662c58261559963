/*
 * Checks what the logger writes, where it goes and in which order. The fixture leads the trace
 * sink, the line target, the error target and analytics into one list, each with its own prefix,
 * so one comparison covers both text and order. A manual clock fixes the time stamp. Log, Clock
 * and DebugTrace hold state shared between tests, so the fixture sets them up before each test and
 * puts them back afterwards.
 */
#include "core/logging/Log.h"
#include "core/RecordingAnalytic.h"
#include "core/logging/DebugTrace.h"
#include "core/logging/LineFormattedTarget.h"
#include "engine/runtime/Clock.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

namespace quor::core {
namespace {

// std::tm counts years from 1900, so 2026 is stored as 126. Its months count from 0.
constexpr int yearBase = 1900;

/// Milliseconds since 1970 of a local date and time, whatever the machine's time zone.
std::int64_t localMs(int year, int month, int day, int hour, int minute, int second, int ms)
{
    std::tm local{};
    local.tm_year = year - yearBase;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving time applies. A fixed 0 could move a summer
    // date by an hour.
    local.tm_isdst = -1;
    // mktime gives whole seconds. The cast comes before the multiplication, so the product is 64
    // bits wide whatever the size of time_t.
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000 + ms;
}

/// Every place a line or a report can reach, in one list in the order they were reached.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::logger().setLevel(LogEventLevel::ALL);
        Clock::setManual(true);
        Clock::setWallMs(localMs(2026, 3, 7, 9, 5, 3, 42));
        DebugTrace::setSink([this](const std::string& line) { events.push_back("trace: " + line); });
        Log::addTarget([this](const std::string& line) { events.push_back("line: " + line); });
        Log::addErrorTarget([this](const std::string& line) { events.push_back("error: " + line); });
        // The service runs its hook after storing the call, so calls.back() is the call being
        // reported.
        analytics->onCall = [this] { events.push_back("analytics: " + analytics->calls.back()); };
        Log::setAnalyticInterface(analytics);
    }

    void TearDown() override
    {
        // The sinks and the hook refer to this fixture's members, so the shared logger has to let
        // go of them before the fixture is destroyed.
        Log::setAnalyticInterface(nullptr);
        Log::removeTarget();
        // Puts a target that does nothing in the place of the one that writes to this fixture.
        Log::addErrorTarget([](const std::string&) {});
        DebugTrace::setSink({});
        Clock::setManual(false);
        Log::logger().setLevel(LogEventLevel::ALL);
    }

    std::vector<std::string> events;
    std::shared_ptr<testing::RecordingAnalytic> analytics = std::make_shared<testing::RecordingAnalytic>();
};

// Needs neither the fixture nor the manual clock, because prefix() takes the time as its argument.
TEST(LineFormattedTarget, WritesTheTimeWithLeadingZerosAndTheDateWithout)
{
    struct Case {
        std::int64_t wallMs;
        bool date;
        const char* prefix;
    };
    const Case cases[] = {
        {localMs(2026, 3, 7, 9, 5, 3, 42), false, "09:05:03.042 "},
        {localMs(2026, 3, 7, 9, 5, 3, 42), true, "3/7/2026 09:05:03.042 "},
        {localMs(2025, 12, 31, 23, 59, 59, 999), true, "12/31/2025 23:59:59.999 "},
        {localMs(2026, 1, 1, 0, 0, 0, 0), true, "1/1/2026 00:00:00.000 "},
    };
    for (const auto& c : cases) {
        LineFormattedTarget target;
        target.includeDate = c.date;
        EXPECT_EQ(target.prefix(c.wallMs), c.prefix);
    }
}

TEST_F(LogTest, ALineShowsTimeChannelMessageAndItsValuesWithNothingBetweenThem)
{
    // Pieces are joined as they are, so the spaces come from the strings themselves. A null
    // pointer is written as null and a vector as its items with commas.
    Log::info("dealt ", 52, " cards in ", 1.5, "s: ", true, " ", nullptr, " ", std::vector<int>{1, 2, 3});
    const std::vector<std::string> expected = {
        "trace: 09:05:03.042  [INFO] dealt 52 cards in 1.5s: true null 1,2,3",
        "line: 09:05:03.042 [INFO] [quorvane] dealt 52 cards in 1.5s: true null 1,2,3",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LogTest, AnErrorReachesEveryTargetAndThenAnalyticsWithItsPiecesJoined)
{
    // The first trace is the mirror, which joins differently: the first piece, a space, then the
    // rest with commas between them. So 12, "] received [", 10 and "]" become "12,] received
    // [,10,]". The other lines join the pieces with nothing between.
    Log::error("Bad message count, expected [", 12, "] received [", 10, "]");
    const std::vector<std::string> expected = {
        "trace: LOG:ERROR  Bad message count, expected [ 12,] received [,10,]",
        "trace: 09:05:03.042  [ERROR] Bad message count, expected [12] received [10]",
        "line: 09:05:03.042 [ERROR] [quorvane] Bad message count, expected [12] received [10]",
        "error: 09:05:03.042 [ERROR] [quorvane] Bad message count, expected [12] received [10]",
        "analytics: logError ERROR Bad message count, expected [12] received [10]",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LogTest, WarningsAndFatalsReachAnalyticsFirstAndNeverTheErrorTarget)
{
    // Here analytics is told before the line is written, while for an error it comes last. A fatal
    // has no mirror trace, so its first entry is the analytics call.
    Log::warn("low on coins: ", 3);
    Log::fatal("table lost");
    const std::vector<std::string> expected = {
        "trace: LOG:WARN  low on coins:  3",
        "analytics: logError WARN low on coins: 3",
        "trace: 09:05:03.042  [WARN] low on coins: 3",
        "line: 09:05:03.042 [WARN] [quorvane] low on coins: 3",
        "analytics: logError FATAL table lost",
        "trace: 09:05:03.042  [FATAL] table lost",
        "line: 09:05:03.042 [FATAL] [quorvane] table lost",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LogTest, AWarningWithoutAnalyticsStillWritesItsMirrorAndItsLine)
{
    Log::setAnalyticInterface(nullptr);
    Log::removeTarget();
    // With a single piece nothing follows the mirror's separating space, so that trace ends in a
    // space.
    Log::warn("no analytics yet");
    const std::vector<std::string> expected = {
        "trace: LOG:WARN  no analytics yet ",
        "trace: 09:05:03.042  [WARN] no analytics yet",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LogTest, BelowTheThresholdOnlyTheMirrorTracesAreWritten)
{
    Log::logger().setLevel(LogEventLevel::ERROR);
    Log::debug("step");
    Log::info("state");
    Log::warn("odd");
    // The mirror is written before the level is looked at, while the analytics call for a warning
    // is held back along with its line.
    EXPECT_EQ(events, std::vector<std::string>{"trace: LOG:WARN  odd "});
    EXPECT_TRUE(analytics->calls.empty());

    events.clear();
    // An error is at the threshold and so passes. The five entries are the mirror, the trace, the
    // line, the error target and analytics.
    Log::error("broken");
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(LogTest, AMutedDomainKeepsOnlyItsMirrorTracesAndItsAnalyticsEvents)
{
    Logger room("muted-room");
    room.setAnalyticInterface(analytics);
    // The filter goes by the domain's name and also reaches a logger that already exists.
    Log::filter("muted-room");
    room.debug("a");
    room.info("b");
    room.warn("c");
    room.error("d");
    room.fatal("e");
    room.analytic("solitaire", "deal");
    // Debug, info and fatal have no mirror, so muting leaves nothing of them. An event without an
    // object is traced as "{ }" and handed on as null.
    const std::vector<std::string> expected = {
        "trace: LOG:WARN  c ",
        "trace: LOG:ERROR  d ",
        "trace: LOG:ANALYTIC  solitaire deal { }",
        "analytics: logEvent solitaire deal null",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LogTest, AnAnalyticsEventPrintsItsObjectInItsOwnOrderAndPassesItOn)
{
    auto object = serial::Value::object();
    object.asObject().set("screen", "home");
    object.asObject().set("coins", 250);
    // Analytics events do not depend on the level: both get through even at the highest threshold
    // used here.
    Log::logger().setLevel(LogEventLevel::FATAL);
    Log::analytic("ui-home", "__constructor", object);
    Log::analytic("FUX", "start");
    // Each pair in the trace is followed by a comma and a space, the last one too, hence ", }".
    const std::vector<std::string> expected = {
        "trace: LOG:ANALYTIC  ui-home __constructor { screen: home, coins: 250, }",
        "analytics: logEvent ui-home __constructor [object Object]",
        "trace: LOG:ANALYTIC  FUX start { }",
        "analytics: logEvent FUX start null",
    };
    EXPECT_EQ(events, expected);
    // The second event had no object, and its null replaced the object of the first.
    EXPECT_TRUE(analytics->lastObject.isNull());
}

TEST_F(LogTest, ATargetOrServiceThatLogsOrThrowsCannotBreakLogging)
{
    // This target logs again from inside a log call and then throws. Without a guard against
    // re-entry, its own error would call it again without end.
    Log::addTarget([](const std::string&) {
        Log::error("from inside the target");
        throw std::runtime_error("target broke");
    });
    // Takes the place of the fixture's hook, so analytics calls no longer show up in events and
    // are checked on the service below.
    analytics->onCall = [] { Log::warn("from inside analytics"); };
    EXPECT_NO_THROW(Log::error("outer"));

    // Counts whole lines, because this test is about each line coming exactly once and not about
    // how the nested ones are ordered.
    const auto count = [&](const std::string& line) { return std::count(events.begin(), events.end(), line); };
    EXPECT_EQ(count("trace: 09:05:03.042  [ERROR] outer"), 1);
    EXPECT_EQ(count("trace: 09:05:03.042  [ERROR] from inside the target"), 1);
    EXPECT_EQ(count("trace: 09:05:03.042  [WARN] from inside analytics"), 1);
    EXPECT_EQ(count("trace: LOG: a log target or analytics service failed: target broke"), 1);
    EXPECT_EQ(count("error: 09:05:03.042 [ERROR] [quorvane] outer"), 1);
    // The nested error and warning were traced but not sent on to analytics, so the outer error is
    // the only call.
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"logError ERROR outer"});
}

} // namespace
} // namespace quor::core
