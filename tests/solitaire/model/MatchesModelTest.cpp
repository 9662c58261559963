/*
 * Checks how the match list orders, merges, refuses and asks for matches, how a new match takes
 * its id, and how a chat line shows its time. Records are written as JSON text and parsed into a
 * model, and the result is read back through ids, revisions, change counts and log lines. The list
 * tests run signed in as FB_me, the player from whose side turns are judged. The chat test sets
 * the shared clock by hand and gives it back at its end.
 */
#include "ModelTestSupport.h"

#include "engine/runtime/Clock.h"
#include "solitaire/model/ChatMessageModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/NewMatchModel.h"

#include <algorithm>
#include <ctime>

namespace quor::solitaire::test {
namespace {

using MatchList = SignedIn;

// The next argument is pasted raw between the brackets, so a caller passes an id with its quotes,
// or an empty text when it is nobody's turn.
std::string record(const std::string& id, const std::string& next, const std::string& updated,
    const std::string& status = "inProgress")
{
    return R"({"id":")" + id + R"(","status":")" + status + R"(","players":["FB_me","FB_them"],
        "nextturnplayers":[)"
        + next + R"(],"playersState":{"FB_me":{"playerIndex":0,
        "lastupdated":"Fri Jun 22 )"
        + updated + R"( GMT+0000 2012"}}})";
}

std::vector<std::string> idsOf(const MatchesModel& list)
{
    std::vector<std::string> ids;
    for (const auto& match : list.models) {
        ids.push_back(*match->id);
    }
    return ids;
}

TEST_F(MatchList, ShowsMyTurnsThenTheirsNewestFirstAndKeepsTiesInPlace)
{
    MatchesModel list;
    const auto me = std::string("\"FB_me\"");
    const auto them = std::string("\"FB_them\"");
    // A late time does not lift a match out of its group: nobody12 is the newest and still lands
    // below both turn groups, and done11 comes last although FB_me is next in it. tieA and tieB
    // share 09:00:00 and keep their input order.
    list.parse(json("[" + record("their10", them, "10:00:00") + "," + record("done11", me, "11:00:00", "done") + ","
        + record("mine10", me, "10:00:00") + "," + record("nobody12", "", "12:00:00") + ","
        + record("their11", them, "11:00:00") + "," + record("mine11", me, "11:00:00") + ","
        + record("tieA", them, "09:00:00") + "," + record("tieB", them, "09:00:00") + "]"));
    const std::vector<std::string> expected
        = {"mine11", "mine10", "their11", "their10", "tieA", "tieB", "nobody12", "done11"};
    EXPECT_EQ(idsOf(list), expected);
    list.sort();
    EXPECT_EQ(idsOf(list), expected) << "sorting again moves nothing";
    EXPECT_EQ(list.getKnownMatches().front(), "mine11:0");
}

TEST_F(MatchList, MergesInPlaceAndNeverDrops)
{
    MatchesModel list;
    int changes = 0;
    list.onChange.add([&changes] { ++changes; });
    list.parse(json(R"([{"id":"a","matchRevisionId":3},{"id":"b"}])"));
    const auto held = list.getMatchModel("a");
    // The record b is absent here and stays listed. The revision arrives as text and is read as
    // the number 4, on the same object that held points to.
    list.parse(json(R"([{"id":"a","matchRevisionId":"4"}])"));
    list.parse(json("[]"));
    EXPECT_EQ(changes, 2) << "an empty list raises nothing";
    EXPECT_EQ(list.getMatchModel("a"), held);
    EXPECT_EQ(held->matchRevisionId, 4);
    EXPECT_TRUE(list.hasMatch("b"));

    // An unknown id gives a usable model carrying that id, without adding it to the list.
    const auto stranger = list.getMatchModel("zz");
    EXPECT_EQ(stranger->id, "zz");
    EXPECT_EQ(stranger->blobRevisionId, 0);
    EXPECT_FALSE(list.hasMatch("zz"));
}

TEST_F(MatchList, SkipsRecordsItCannotTakeWholeAndSaysSo)
{
    MatchesModel list;
    list.parse(json(R"([{"id":"a","status":"inProgress","matchRevisionId":1}])"));
    int changes = 0;
    list.onChange.add([&changes] { ++changes; });
    // Three of the four entries fail: players is not a list, an id is missing, and 5 is no record.
    // The new status of a is dropped along with its bad players, c is still taken, and the whole
    // call raises one change.
    const auto problems = list.parse(
        json(R"([{"id":"a","status":"done","players":7},{"status":"done"},5,{"id":"c","matchRevisionId":2}])"));
    EXPECT_EQ(problems.size(), 3U);
    EXPECT_EQ(list.getMatchModel("a")->status, "inProgress");
    auto known = list.getKnownMatches();
    std::sort(known.begin(), known.end());
    EXPECT_EQ(known, (std::vector<std::string>{"a:1", "c:2"}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(logged("skipped a match record"));

    EXPECT_EQ(list.parse(json(R"({"id":"x"})")).size(), 1U);
    EXPECT_FALSE(list.hasMatch("x"));
    EXPECT_EQ(changes, 1);
}

TEST_F(MatchList, AsksForMatchesThatOnlyAPushHasNamed)
{
    MatchesModel list;
    std::string many = "[";
    for (int i = 0; i < 15; ++i) {
        many += (i ? "," : "") + std::string(R"({"id":"m)") + std::to_string(i) + R"(","matchRevisionId":1})";
    }
    list.parse(json(many + "]"));
    EXPECT_EQ(list.addInvisibleMatchesToArray(list.getKnownMatches()).size(), 15U) << "nothing remembered";

    list.addInvisibleMatch("new1");
    list.addInvisibleMatch("new1");
    list.addInvisibleMatch("m3");
    // Once an id is remembered, only the last ten known entries are kept, m5 to m14, and new1
    // follows with revision 0, which makes 11. The repeated new1 counts once, and m3 is not added
    // because the list already has it.
    auto asked = list.addInvisibleMatchesToArray(list.getKnownMatches());
    ASSERT_EQ(asked.size(), 11U);
    EXPECT_EQ(asked.front(), "m5:1");
    EXPECT_EQ(asked.back(), "new1:0");

    list.addInvisibleMatch("new2");
    // A short list is kept whole, and the id remembered last comes first.
    asked = list.addInvisibleMatchesToArray({"a:1", "b:1"});
    EXPECT_EQ(asked, (std::vector<std::string>{"a:1", "b:1", "new2:0", "new1:0"}));

    list.parse(json(R"([{"id":"new1"}])"));
    list.removeInvisibleMatch("new2");
    EXPECT_EQ(list.addInvisibleMatchesToArray({}), std::vector<std::string>{});
}

TEST(NewMatch, TakesTheIdOfTheReply)
{
    NewMatchModel created;
    EXPECT_EQ(created.parse(json("42")).matchId, "42");
    EXPECT_EQ(created.parse(json(R"("m7")")).matchId, "m7");
    EXPECT_EQ(created.parse(json(R"({"a":1})")).matchId, "m7");
}

double localMs(int year, int month, int day, int hour, int minute)
{
    // mktime works in the machine's own zone, so the expected texts hold wherever the test runs.
    // Years count from 1900, months from 0, and -1 leaves daylight saving to the library.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) * 1000;
}

TEST(ChatLine, ShowsTheTimeTodayAndTheDateBefore)
{
    Clock::setManual(true);
    Clock::setWallMs(static_cast<std::int64_t>(localMs(2024, 6, 2, 15, 0)));
    EXPECT_EQ(ChatMessageModel::formatTime(localMs(2024, 6, 2, 0, 7)), "12:07 AM");
    EXPECT_EQ(ChatMessageModel::formatTime(localMs(2024, 6, 2, 12, 7)), "12:07 PM");
    EXPECT_EQ(ChatMessageModel::formatTime(localMs(2024, 6, 2, 13, 5)), "1:05 PM");
    EXPECT_EQ(ChatMessageModel::formatTime(localMs(2024, 6, 1, 13, 5)), "Jun 1");
    // Dec 2 shares today's day number but not its month or year, so it must show as a date.
    EXPECT_EQ(ChatMessageModel::formatTime(localMs(2023, 12, 2, 9, 5)), "Dec 2");

    ChatMessageModel line(ME, "hello", localMs(2024, 6, 2, 9, 5));
    EXPECT_EQ(line.displayTime, "9:05 AM");
    Clock::setWallMs(static_cast<std::int64_t>(localMs(2024, 6, 3, 9, 0)));
    EXPECT_EQ(line.displayTime, "9:05 AM") << "worked out once, when set";
    line.parse(THEM, "bye", localMs(2024, 6, 2, 9, 5));
    EXPECT_EQ(line.displayTime, "Jun 2");
    Clock::setManual(false);
}

} // namespace
} // namespace quor::solitaire::test
