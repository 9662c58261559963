/*
 * Checks the record of a match as the server sends it: who sits where, which names and pictures
 * are shown, whose turn it is and whether the match is over. Tests build a record from JSON text
 * through matchOf and then read it from the signed-in player's side. Later parse calls merge into
 * the same object, so several tests check what survives an update and that a bad record changes
 * nothing. The date reader that the records depend on is tested at the end.
 */
#include "ModelTestSupport.h"

#include "engine/serial/Errors.h"
#include "solitaire/model/DateTextReader.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/ModelText.h"

#include <cmath>

namespace quor::solitaire::test {
namespace {

using MatchRecord = SignedIn;

std::shared_ptr<MatchModel> matchOf(const std::string& text)
{
    return MatchModel::create(json(text));
}

TEST_F(MatchRecord, WorksOutMySeatOnceAndKeepsIt)
{
    struct Case {
        const char* record;
        int seat;
    };
    // The seat can come from my own state, from the other player's state or from the invitation.
    // An index of -1 counts as undecided, so the invited player gets seat 1; a known seat 0 for
    // the other player also gives me 1. A player's state may arrive as an object or as JSON text.
    const Case cases[] = {
        {R"({"players":["FB_them","FB_me"],"invitedplayers":["FB_me"],
             "playersState":{"FB_me":{"playerIndex":-1},"FB_them":{"playerIndex":-1}}})",
            1},
        {R"({"players":["FB_them","FB_me"],"invitedplayers":["FB_x"],
             "playersState":{"FB_them":{"playerIndex":1}}})",
            0},
        {R"({"players":["FB_them","FB_me"],"playersState":{"FB_them":{"playerIndex":0}}})", 1},
        {R"({"players":["FB_me"]})", 0},
        {R"({"players":["FB_me","FB_them"],"playersState":{"FB_me":"{\"playerIndex\":1}"}})", 1},
    };
    for (const auto& c : cases) {
        auto match = matchOf(c.record);
        EXPECT_EQ(match->getMyPlayerIndex(), c.seat) << c.record;
        EXPECT_EQ(match->getMyPlayerState()->playerIndex, c.seat) << c.record;
        // This invitation would give seat 1 if the seat were still open, so the rows with seat 0
        // show that the first answer is kept.
        match->parse(json(R"({"invitedplayers":["FB_me"]})"));
        EXPECT_EQ(match->getMyPlayerIndex(), c.seat) << "the seat holds once decided: " << c.record;
        match->swapMyPlayerIndex();
        EXPECT_EQ(match->getMyPlayerIndex(), 1 - c.seat);
    }
}

TEST_F(MatchRecord, NamesTheOtherPlayer)
{
    struct Case {
        const char* record;
        std::optional<std::string> them;
    };
    // A listed player other than me comes first, then an invited one. A record that names just me
    // answers "unknown", and an empty player list gives no id at all.
    const Case cases[] = {
        {R"({"players":["FB_me","FB_them"]})", "FB_them"},
        {R"({"players":["FB_a","FB_b"]})", "FB_a"},
        {R"({"players":["FB_me"],"invitedplayers":["FB_them"]})", "FB_them"},
        {R"({"players":["FB_me"]})", "unknown"},
        {R"({"players":["FB_x"]})", "FB_x"},
        {R"({"players":[]})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchOf(c.record)->getTheirUserId(), c.them) << c.record;
    }
}

TEST_F(MatchRecord, ShowsARandomOpponentByFirstNameOnly)
{
    ModelText::install([](const std::string& id) { return id == "anon_user" ? "Someone" : "."; });
    struct Case {
        const char* name;
        const char* shown;
    };
    // The first name needs a space after it and more than one letter before it, otherwise the
    // anonymous name is shown. The last row's literals are split because the hex escape would
    // otherwise take in the following "a" as another digit.
    const Case cases[] = {
        {"Ann Smith", "Ann ."},
        {"Al B", "Al ."},
        {"A Smith", "Someone"},
        {" Ann", "Someone"},
        {"Ann", "Someone"},
        {"", "Someone"},
        {"\xC3\x89"
         "a Smith",
            "\xC3\x89"
            "a ."},
    };
    for (const auto& c : cases) {
        auto match = matchOf(R"({"matchmakingmode":"random","players":["FB_me","FB_them"]})");
        match->playersProfiles().merge(THEM, json(std::string(R"({"prettyName":")") + c.name + "\"}"));
        EXPECT_EQ(match->getTheirDisplayName(), c.shown) << c.name;
        match->matchmakingmode = "manual";
        EXPECT_EQ(match->getTheirDisplayName(), c.name);
    }
    // The installed text function is shared by the whole program, so it is removed before other
    // tests run.
    ModelText::install(nullptr);
}

TEST_F(MatchRecord, MakesAMissingProfileFromTheIdWithAWarning)
{
    auto match = matchOf(R"({"players":["FB_me","FB_them"]})");
    EXPECT_EQ(match->getTheirDisplayName(), THEM);
    EXPECT_TRUE(logged("Profile does not exist for [FB_them]"));
    // My own empty name falls back to the login's social name rather than to the user id.
    _login->social = "Me Myself";
    match->playersProfiles().merge(ME, json(R"({"prettyName":""})"));
    EXPECT_EQ(match->getMyDisplayName(), "Me Myself") << "an empty name falls back to the social network's";
}

TEST_F(MatchRecord, TellsCompletionAndTurnsBySeat)
{
    struct Case {
        const char* status;
        int seat;
        bool completed, mineDone, theirsDone;
    };
    // Completion is judged per seat: after player2Quit the match is over for seat 1, while seat 0
    // still has it open and sees the other player as finished. "done" closes it for both without
    // marking either player as the one who finished.
    const Case cases[] = {
        {"player2Quit", 1, true, true, false},
        {"player2Quit", 0, false, false, true},
        {"player1Complete", 0, true, true, false},
        {"done", 0, true, false, false},
        {"inProgress", 1, false, false, false},
    };
    for (const auto& c : cases) {
        auto match = matchOf(R"({"players":["FB_me","FB_them"],"nextturnplayers":["FB_me"]})");
        match->status = c.status;
        match->getMyPlayerState()->playerIndex = c.seat;
        EXPECT_EQ(match->isCompleted(), c.completed) << c.status << c.seat;
        EXPECT_EQ(match->isMyPlayerCompleted(), c.mineDone) << c.status << c.seat;
        EXPECT_EQ(match->isTheirPlayerCompleted(), c.theirsDone) << c.status << c.seat;
        EXPECT_EQ(match->isMyTurn(), !c.completed);
        EXPECT_FALSE(match->isTheirTurn());
    }
    auto theirs = matchOf(R"({"players":["FB_me","FB_them"],"nextturnplayers":["FB_them"]})");
    EXPECT_TRUE(theirs->isTheirTurn());
    theirs->setNextTurnPlayers({});
    EXPECT_FALSE(theirs->isTheirTurn());
    EXPECT_FALSE(theirs->isMyTurn());
}

TEST_F(MatchRecord, WarnsAndAnswersNotCompletedForASeatItDoesNotKnow)
{
    // Seat 5 matches neither player, so the status cannot be assigned to a side and the match
    // counts as still open.
    auto match = matchOf(R"({"status":"player1Quit","players":["FB_me","FB_them"],
                             "playersState":{"FB_me":{"playerIndex":5}}})");
    EXPECT_FALSE(match->isCompleted());
    EXPECT_TRUE(logged("Unknown Status [player1Quit] in MatchModel with players [FB_me,FB_them]"));
}

TEST_F(MatchRecord, FillsFromTheServerInPlace)
{
    // Numbers may arrive as text: "12" is read as 12, while "abc" becomes 0. A picture is itself
    // JSON text with the address inside, and an empty one means no picture.
    auto match = matchOf(R"({"id":"m1","blobRevisionId":"12","matchRevisionId":"abc","conversationMessageCount":5,
        "players":["FB_me","FB_them"],
        "playersState":{"FB_me":{"readmessageindex":7,"numturns":3,"lastupdated":"Fri Jun 22 17:57:14 GMT-0700 2012"},
                        "FB_them":"{\"numturns\":4,\"lastupdated\":\"garbled\"}"},
        "playersProfiles":{"FB_them":{"pictURL":"{\"data\":{\"url\":\"http://pic/t.png\"}}","prettyName":"T"},
                           "FB_me":{"pictURL":""}}})");
    EXPECT_EQ(match->blobRevisionId, 12);
    EXPECT_EQ(match->matchRevisionId, 0);
    // Five messages minus a read index of 7 gives -2; the count is not held at zero.
    EXPECT_EQ(match->getUnreadMessageCount(), -2);
    EXPECT_EQ(match->getNumberOfTurns(), 4);
    // 17:57:14 at seven hours behind GMT is 00:57:14 GMT on June 23, given here in milliseconds
    // since 1970.
    EXPECT_EQ(match->getLastUpdated(), 1340413034000.0) << "the unreadable date never counts as the latest";
    EXPECT_EQ(match->getTheirPic(), "http://pic/t.png");
    EXPECT_EQ(match->getMyPic(), std::nullopt);

    const auto myState = match->getMyPlayerState();
    // The second record is partial and lists the players in the other order. Fields it leaves out,
    // such as numturns and prettyName, must keep their values.
    match->parse(json(R"({"players":["FB_them","FB_me"],"status":"done",
        "playersState":{"FB_me":{"readmessageindex":9}},
        "playersProfiles":{"FB_them":{"pictURL":"{\"data\":{\"url\":\"http://pic/u.png\"}}"}}})"));
    EXPECT_EQ(match->getMyPlayerState(), myState) << "a state handed out stays the match's own";
    EXPECT_EQ(myState->readmessageindex, 9);
    EXPECT_EQ(myState->numturns, 3);
    EXPECT_EQ(match->getTheirPic(), "http://pic/u.png");
    EXPECT_EQ(match->getDisplayName(THEM), "T");
    EXPECT_EQ(match->players, (std::vector<std::string>{THEM, ME}));
    EXPECT_EQ(match->status, "done");
}

TEST_F(MatchRecord, RejectsABadRecordWholeAndKeepsWhatItHeld)
{
    // Several rows put a good id or status before the bad field, so a parse that stored fields as
    // it went would leave a visible change.
    const char* bad[] = {
        R"({"id":"m1","players":"FB_me"})",
        R"({"id":"m1","players":["FB_me",{"x":1}]})",
        R"({"id":{"x":1}})",
        R"({"blobRevisionId":[1,2]})",
        R"({"status":"done","playersState":{"FB_me":"{not json"}})",
        R"({"status":"done","playersState":{"FB_me":{"numturns":[1]}}})",
        R"({"status":"done","playersState":[1,2]})",
        R"({"status":"done","playersProfiles":{"FB_me":5}})",
        R"({"status":"done","playersProfiles":{"FB_me":{"prettyName":{"a":1}}}})",
    };
    for (const auto* record : bad) {
        auto match = matchOf(R"({"id":"m0","status":"inProgress","players":["FB_me","FB_them"],
                                 "playersState":{"FB_me":{"numturns":2}}})");
        // The serialized text captures the whole record, so one comparison after the failed parse
        // covers the fields it writes.
        const auto before = match->toJson();
        EXPECT_THROW(match->parse(json(record)), serial::FieldError) << record;
        EXPECT_EQ(match->toJson(), before) << record;
        EXPECT_EQ(match->getMyPlayerState()->numturns, 2) << record;
        EXPECT_TRUE(MatchModel::check(json(record)).has_value());
    }
    // 2147483647 minus -2147483648 is 4294967295, which is -1 in 32 bits. The oversized revision
    // must not make the parse fail.
    auto huge = matchOf(R"({"blobRevisionId":1e300,"conversationMessageCount":2147483647,
                            "playersState":{"FB_me":{"readmessageindex":-2147483648}}})");
    EXPECT_EQ(huge->getUnreadMessageCount(), -1) << "counts wrap as 32-bit integers";
}

TEST(DateText, ReadsTheDatesThatGameRecordsCarry)
{
    EXPECT_EQ(readDateText("Fri Jun 22 17:57:14 GMT-0700 2012"), 1340413034000.0);
    // The start of 1970 is a valid date with the value 0, distinct from the empty result for
    // unreadable text.
    EXPECT_EQ(readDateText("Thu Jan 1 00:00:00 GMT+0000 1970"), 0.0);
    // In turn: no text, no GMT offset, an unknown month, hour 25, trailing text, and an offset of
    // two digits instead of four.
    for (const char* text :
        {"", "Fri Jun 22 17:57:14 2012", "Fri Jux 22 17:57:14 GMT-0700 2012", "Fri Jun 22 25:57:14 GMT-0700 2012",
            "Fri Jun 22 17:57:14 GMT-0700 2012 x", "Fri Jun 22 17:57:14 GMT-07 2012"}) {
        EXPECT_FALSE(readDateText(text).has_value()) << text;
    }
}

} // namespace
} // namespace quor::solitaire::test
