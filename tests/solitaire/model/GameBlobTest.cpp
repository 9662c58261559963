/*
 * Checks how a game's record is written, merged and refused. A good record changes only the keys
 * it carries, while a bad one must leave the game, its pile index and its listeners untouched. The
 * tests work either on a bare blob with its card accountant, or on a dealt two-player game where
 * change signals can be counted as well. Errors of form are told apart from cards that fit no
 * pile, and numbers at the edge of 32 bits wrap instead of being refused.
 */
#include "GameFixture.h"
#include "engine/serial/Errors.h"

#include <stdexcept>

namespace quor::solitaire {
namespace {

using serial::Json;
using serial::Value;
using testing::ALICE;
using testing::BOB;
using testing::GameTest;

using GameRecord = GameTest;

TEST_F(GameRecord, WritesEveryKeyWithItsDefault)
{
    // Declared before the blob, which works on it, so that it is destroyed after the blob.
    CardAccountant accountant;
    GameBlob blob(accountant);
    const auto written = Json::parse(blob.toJson());
    // The count catches a key added or dropped, which the partial list below would miss.
    EXPECT_EQ(written.asObject().members.size(), 46u);
    const std::pair<const char*, const char*> defaults[] = {
        {"id", R"("notset")"},
        {"version", R"("0.0.0")"},
        {"gametype", R"("multiplayer")"},
        {"status", R"("notset")"},
        {"startTime", R"("")"},
        {"moveIndexes", "[0,0]"},
        {"undoMoves", "{}"},
        {"p0WasteIndexes", "[[0,0]]"},
        {"numMoves", "100000000"},
        {"infiniteFlips", "true"},
        {"playeruparray", "[[0,0]]"},
        {"isFirstTurn", "[true,true]"},
        {"isWon", "[false,false]"},
        {"scoreThisRunThisMove", R"({"0":0})"},
        {"multipliers", "[[0,4]]"},
        {"creepyCountdownCount", "4"},
        {"plants", R"({"0":{},"1":{}})"},
        {"plantsThisTurn", "{}"},
        {"stuckState", "[false,false]"},
        {"combinedScore", "[-1,-1]"},
        {"playermessageindex", "[0,0]"},
        {"gamestate", "[]"},
        {"gamecreeypcountdowns", "[]"},
        {"gamegems", "[]"},
        {"gameachievementsP1", "[]"},
    };
    for (const auto& [key, json] : defaults) {
        // Both sides are compared as written text, so 4 and "4" or an empty list and an empty map
        // stay distinct.
        EXPECT_EQ(Json::write(written.get(key)), json) << key;
    }
}

TEST_F(GameRecord, TakesPresentPlainKeysAndAddsOnlyNewListEntries)
{
    CardAccountant accountant;
    GameBlob blob(accountant);
    blob.parse(Json::parse(R"({"status": "inProgress", "players": [1], "teamscore": 3,
        "gamecashouts": [[1, 5, 2], [2, 5, 2], [3, 5, 2]]})"));
    // A null leaves the held status alone, and a shorter list takes nothing away: all three
    // cash-outs stay.
    blob.parse(Json::parse(R"({"status": null, "gamecashouts": [[1, 5, 2], [2, 5, 2]]})"));
    EXPECT_EQ(blob.status, "inProgress");
    EXPECT_EQ(blob.getCashOuts().records().size(), 3u);
    // The first three entries are already held, so only the last two are added, giving 5. Those
    // two share the number 4, and looking it up finds the first, with amount 1.
    blob.parse(Json::parse(R"({"status": "done", "moveIndexes": [12, 7], "gamecashouts": [[1, 5, 2], [2, 5, 2],
        [3, 5, 2], [4, 1, 1], [4, 9, 9]]})"));
    EXPECT_EQ(blob.status, "done");
    EXPECT_EQ(blob.moveIndexes, (TwoInts{12, 7}));
    EXPECT_EQ(blob.getCashOuts().records().size(), 5u);
    EXPECT_EQ(blob.getCashOuts().getCashout(4).amount, 1);
}

TEST_F(GameRecord, ReadsBackOnAnotherDeviceAsItWasWritten)
{
    GameModels alices;
    const auto game = testing::dealtDuel(alices);
    game->advanceMove();
    // A card move, a score and an animation put more into the record than defaults, so the
    // comparison below covers filled lists too.
    game->moveCard(game->getCardModelAt("t2", 1).id, "t1", 1, true);
    game->historyIncriment();
    game->scoreIndividual(5);
    game->addAnimation("011", 5);
    game->historyIncriment();
    const auto text = game->gameBlob().toJson();

    // Both devices live in this process, so the login has to be switched before the other player's
    // games are made.
    testing::signIn(BOB);
    GameModels bobs;
    const auto theirs = bobs.parse(4, Json::parse(text), testing::duelMatch(ALICE, 4));
    auto mine = Json::parse(text);
    // The reader takes the revision it was handed, 4, not the one in the text. That is the only
    // difference allowed between the two records.
    mine.asObject().set("blobRevisionId", 4);
    EXPECT_EQ(theirs->gameBlob().toJson(), Json::write(mine));
    EXPECT_EQ(testing::pileCards(*theirs, "t1"), testing::pileCards(*game, "t1"));
}

/// Why a received record is refused, with a record that the device would otherwise take.
struct BadRecord {
    // Names the case in failure messages and takes no part in the check.
    const char* what;
    const char* json;
};

// Each entry is wrong in one way, from a wrong type to a well-formed value that points nowhere.
// Card ids are two digits of rank and one of suit, so "141" would be rank 14, above the king's 13.
// Gem ids end at 5 and seats are 0 and 1, so gem 9 and seat 2 are refused. Steps within one card's
// history may not go back, as from 9 to 3.
const BadRecord BAD_RECORDS[] = {
    {"a text for a number", R"({"moveHead": "12"})"},
    {"a number for a flag", R"({"infiniteFlips": 1})"},
    {"a list for a text", R"({"status": ["done"]})"},
    {"a huge number", R"({"scoreThisRun": 1e300})"},
    {"a head past the step limit", R"({"moveHead": 2147483647})"},
    {"a negative cursor", R"({"moveIndexes": [-1, 0]})"},
    {"a short cursor pair", R"({"moveIndexes": [3]})"},
    {"a short turn entry", R"({"playeruparray": [[0, 0], [5]]})"},
    {"a third seat in the turn list", R"({"playeruparray": [[0, 0], [5, 2]]})"},
    {"an empty turn list", R"({"playeruparray": []})"},
    {"a map keyed by a word", R"({"scoreThisRunThisMove": {"zero": 0}})"},
    {"a mark of an unknown card", R"({"plantsThisTurn": {"991": true}})"},
    {"a short cash-out", R"({"gamecashouts": [[1, 5]]})"},
    {"a countdown of a third seat", R"({"gamecreeypcountdowns": [[1, 3, 7]]})"},
    {"an animation of an unknown card", R"({"gameanimations": [[1, "999", 5]]})"},
    {"a gem of an unknown id", R"({"gamegems": [[9, 0, 1, 2]]})"},
    {"a gem of a third seat", R"({"gamegems": [[3, 2, 1, 2]]})"},
    {"a gem that ends before it starts", R"({"gamegems": [[3, 0, 5, 2]]})"},
    {"cards that are no list", R"({"gamestate": {"id": "011"}})"},
    {"an unknown card", R"({"gamestate": [{"id": "141", "moves": [[9, "f1", 0, true]]}]})"},
    {"an unknown pile", R"({"gamestate": [{"id": "011", "moves": [[9, "t9", 0, true]]}]})"},
    {"a short placement", R"({"gamestate": [{"id": "011", "moves": [[9, "f1", 0]]}]})"},
    {"a huge position", R"({"gamestate": [{"id": "011", "moves": [[9, "f1", 99999999, true]]}]})"},
    {"a history that goes back",
        R"({"gamestate": [{"id": "011", "moves": [[9, "f1", 0, true], [3, "f2", 0, true]]}]})"},
    {"a bump that is no number", R"({"gamestate": [{"id": "011", "bumps": ["x"]}]})"},
};

TEST_F(GameRecord, RefusesABadRecordWholeAndKeepsTheGameAsItWas)
{
    for (const auto& bad : BAD_RECORDS) {
        // Every bad record meets a freshly dealt game, so damage done by one cannot show up under
        // the name of another.
        GameModels games;
        const auto game = testing::dealtDuel(games);
        int changes = 0;
        game->onChange.add([&](GameModel&) { ++changes; });
        const auto before = game->gameBlob().toJson();
        // Good keys ride along, so that a half-taken record would show.
        auto record = Json::parse(bad.json);
        // Added only if the case has no status of its own; overwriting it would remove the very
        // fault of the status case. The cash-outs below are handled in the same way.
        record.asObject().set("status", record.get("status").isUndefined() ? Value("done") : record.get("status"));
        record.asObject().set("gamecashouts",
            record.get("gamecashouts").isUndefined() ? Json::parse("[[1, 5, 2]]") : record.get("gamecashouts"));
        EXPECT_THROW(game->parse(record), serial::FieldError) << bad.what;
        EXPECT_EQ(game->gameBlob().toJson(), before) << bad.what;
        // Listeners must not hear of a refused record, or they would redraw for nothing.
        EXPECT_EQ(changes, 0) << bad.what;
    }
}

// These records are well formed field by field and fail only when the cards are put into piles. In
// the first, two cards claim position 0 of "f1" at step 5. In the second, a card lies at position
// 2 of "f1" with nothing at 0 and 1.
TEST_F(GameRecord, RefusesCardsThatWouldBreakAPileWithThePileIndexTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"bad map", R"([{"id": "011", "moves": [[0, "t1", 0, true], [5, "f1", 0, true]]},
                        {"id": "021", "moves": [[0, "t1", 1, true], [5, "f1", 0, true]]}])"},
        {"bad pile length", R"([{"id": "011", "moves": [[0, "t1", 0, true], [5, "f1", 2, true]]}])"},
    };
    for (const auto& [text, cards] : cases) {
        CardAccountant accountant;
        GameBlob blob(accountant);
        // Starts from two cards on "t1", so there is a pile to be kept when the next record fails.
        blob.parse(Json::parse(R"({"gamestate": [{"id": "011", "moves": [[0, "t1", 0, true]]},
            {"id": "021", "moves": [[0, "t1", 1, true]]}]})"));
        const auto before = blob.toJson();
        auto record = serial::Value::object();
        record.asObject().set("gamestate", Json::parse(cards));
        record.asObject().set("status", "done");
        try {
            blob.parse(record);
            ADD_FAILURE() << text;
        } catch (const std::logic_error& error) {
            // The exact text is part of the expected behaviour, so rewording the message breaks
            // this test.
            EXPECT_STREQ(error.what(), text);
        }
        EXPECT_EQ(blob.toJson(), before) << text;
        // The accountant keeps its own index of the piles. The blob's text could be back as it was
        // while this index was still half rebuilt, so it is checked apart.
        EXPECT_EQ(accountant.getPileLength("t1"), 2) << text;
    }
}

// Values at the very edge of 32 bits are accepted, unlike 1e300 in the bad records, and the next
// step wraps. 2147483647 + 1 becomes -2147483648, and the countdown, which goes down by one, turns
// -2147483648 into 2147483647.
TEST_F(GameRecord, WrapsTheExtremeNumbersOfAReceivedRecordAsTheRuntimeDoes)
{
    GameModels games;
    const auto game = testing::dealtDuel(games);
    game->parse(Json::parse(R"({"scoreThisRun": 2147483647, "creepyCountdownCount": -2147483648,
        "numRetiresThisTurn": 2147483647})"));
    game->scoreIndividual(1);
    game->addCreepyCountdown();
    game->retireCard(0, "011");
    // Spelled as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(game->getScoreForRun(), -2147483647 - 1);
    EXPECT_EQ(game->getCreepyCountdownCount(), 2147483647);
    EXPECT_EQ(game->gameBlob().numRetiresThisTurn, -2147483647 - 1);
}

TEST_F(GameRecord, RefusesARecordThatIsNoObject)
{
    GameModels games;
    const auto game = testing::dealtDuel(games);
    EXPECT_THROW(game->parse(Json::parse("[1, 2]")), serial::FieldError);
    // A text value is parsed by the game itself, so broken JSON fails as a parse error before any
    // field is looked at.
    EXPECT_THROW(game->parse(Value("{")), serial::ParseError);
}

} // namespace
} // namespace quor::solitaire
