/*
 * Decides whether a record can be merged, by returning or throwing, and only reads the held game.
 * The plain keys are checked by a table of rules, the lists by their own classes, and the cards
 * last. For the cards it works out where each would lie after the merge: it starts from the
 * accountant's places, applies the longer received histories, and then tests the piles as a whole.
 * Absent and null keys are skipped.
 */
#include "solitaire/model/submodels/GameRecordCheck.h"

#include "engine/serial/Errors.h"
#include "solitaire/model/submodels/GameBlob.h"
#include "solitaire/model/submodels/GameTable.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace quor::solitaire {

namespace {
using serial::FieldError;
using serial::Value;

// Each value selects one case of checkKey(). Pairs, WasteWindow and Turns decode to the same type
// and differ only in the limits on the second number. The switch has no default, so a new value
// without a case would let its keys through untested.
enum class Kind {
    Text,
    Flag,
    Int,
    MoveId,
    Cursors,
    MoveFlags,
    Pairs,
    WasteWindow,
    Turns,
    Flags2,
    MoveInts,
    Ints2,
    Marks,
    CardSet
};

struct KeyRule {
    const char* key;
    Kind kind;
};

// One row for each field listed in QUOR_FIELDS of GameBlob. A key without a row is not looked at
// here, so a field added there needs a row too.
constexpr KeyRule PLAIN_KEYS[] = {
    {"id", Kind::Text},
    {"version", Kind::Text},
    {"gametype", Kind::Text},
    {"status", Kind::Text},
    {"airplanemode", Kind::Flag},
    {"blobRevisionId", Kind::Int},
    {"startTime", Kind::Text},
    {"lastUpdated", Kind::Text},
    {"moveHead", Kind::MoveId},
    {"moveIndexes", Kind::Cursors},
    {"undoMoves", Kind::MoveFlags},
    {"p0WasteIndexes", Kind::WasteWindow},
    {"p1WasteIndexes", Kind::WasteWindow},
    {"numMoves", Kind::Int},
    {"tableMovesRemaining", Kind::Int},
    {"deckFlipsRemaining", Kind::Int},
    {"extraMoves", Kind::Int},
    {"infiniteFlips", Kind::Flag},
    {"madeAMoveThisTurn", Kind::Flag},
    {"playeruparray", Kind::Turns},
    {"awaitingApprovalToPlay", Kind::Flag},
    {"isFirstTurn", Kind::Flags2},
    {"isWon", Kind::Flags2},
    {"scoreThisRun", Kind::Int},
    {"scoreThisRunThisMove", Kind::MoveInts},
    {"scoreThisTurn", Kind::Int},
    {"playersscore", Kind::Ints2},
    {"totalCoinsEarned", Kind::Int},
    {"multiplierForTurn", Kind::Int},
    {"multipliers", Kind::Pairs},
    {"creepyCountdownCount", Kind::Int},
    {"numRetiresThisTurn", Kind::Int},
    {"plants", Kind::Marks},
    {"retires", Kind::Marks},
    {"plantsThisTurn", Kind::CardSet},
    {"retiresThisTurn", Kind::CardSet},
    {"stuckState", Kind::Flags2},
    {"combinedScore", Kind::Ints2},
    {"playermessageindex", Kind::Ints2},
};

bool isMoveId(std::int32_t moveId)
{
    // The upper limit is included, so 1073741824 still passes.
    return moveId >= 0 && moveId <= GameRecordCheck::MAX_MOVE_ID;
}

bool isPosition(std::int32_t position)
{
    // The upper limit is excluded: positions run from 0 to 51.
    return position >= 0 && position < GameRecordCheck::MAX_POSITION;
}

// Decodes into a temporary through FieldTraits, so a value the traits refuse throws here, before
// the held record is touched.
template <class T> T read(const Value& value)
{
    T out{};
    serial::FieldTraits<T>::set(out, value);
    return out;
}

void require(bool holds, const std::string& problem)
{
    if (!holds) {
        throw FieldError(problem);
    }
}

// The first number of each pair must be a move id; the caller picks the test for the second by
// passing a function.
void checkPairs(const Value& value, const char* key, bool (*second)(std::int32_t))
{
    for (const auto& [moveId, other] : read<IntPairs>(value)) {
        require(isMoveId(moveId) && second(other), std::string("an entry of ") + key + " is out of range");
    }
}

// Used for pairs whose second number has no limit beyond being an integer.
bool anyInt(std::int32_t)
{
    return true;
}

void checkCardSet(const CardFlags& cards, const char* key)
{
    for (const auto& [cardId, flag] : cards) {
        require(GameTable::isCardId(cardId), std::string(key) + " names an unknown card " + cardId);
    }
}

void checkKey(const KeyRule& rule, const Value& value)
{
    switch (rule.kind) {
    case Kind::Text:
        require(value.isString(), std::string(rule.key) + " is not a text");
        return;
    case Kind::Flag:
        require(value.isBool(), std::string(rule.key) + " is not true or false");
        return;
    case Kind::Int:
        require(BlobValues::isInt(value), std::string(rule.key) + " is not a whole 32-bit number");
        return;
    case Kind::MoveId:
        // The type is tested first, so that toInt32() runs on whole 32-bit numbers only.
        require(BlobValues::isInt(value) && isMoveId(value.toInt32()), std::string(rule.key) + " is out of range");
        return;
    case Kind::Cursors:
        for (const auto cursor : read<TwoInts>(value)) {
            require(isMoveId(cursor), std::string(rule.key) + " is out of range");
        }
        return;
    case Kind::MoveFlags:
        for (const auto& [moveId, flag] : read<MoveFlagMap>(value)) {
            require(isMoveId(moveId), std::string(rule.key) + " is out of range");
        }
        return;
    case Kind::MoveInts:
        for (const auto& [moveId, amount] : read<MoveIntMap>(value)) {
            require(isMoveId(moveId), std::string(rule.key) + " is out of range");
        }
        return;
    case Kind::Pairs:
        checkPairs(value, rule.key, anyInt);
        return;
    case Kind::WasteWindow:
        checkPairs(value, rule.key, isPosition);
        return;
    case Kind::Turns:
        checkPairs(value, rule.key, GameTable::isPlayerIndex);
        // An empty list passes checkPairs(), whose loop then never runs, so emptiness needs its
        // own test.
        require(!read<IntPairs>(value).empty(), std::string(rule.key) + " is empty");
        return;
    case Kind::Flags2:
        // Decoding is the whole check here: any two flags will do, so the result is dropped.
        read<TwoFlags>(value);
        return;
    case Kind::Ints2:
        read<TwoInts>(value);
        return;
    case Kind::Marks:
        for (const auto& [player, decks] : read<CardMarks>(value)) {
            for (const auto& [deck, cards] : decks) {
                checkCardSet(cards, rule.key);
            }
        }
        return;
    case Kind::CardSet:
        checkCardSet(read<CardFlags>(value), rule.key);
        return;
    }
}

// Treats null like a missing key, in step with GameBlob::parse(), which skips null lists.
const Value* present(const serial::Object& record, const char* key)
{
    const auto* value = record.find(key);
    return value && !value->isNullish() ? value : nullptr;
}

void requireNoProblem(const std::optional<std::string>& problem, const char* key)
{
    // The message is built before require() looks at the condition, even when there is no problem.
    // Hence value_or(), as value() would throw on an empty optional.
    require(!problem, std::string(key) + ": " + problem.value_or(""));
}

/// A card's received placements: known piles, positions in range, move ids that never fall.
CardPlacements readPlacements(const Value& value, const std::string& cardId)
{
    auto moves = read<CardPlacements>(value);
    std::int32_t last = 0;
    for (const auto& move : moves) {
        require(GameTable::isPileId(move.pileId), "card " + cardId + " names an unknown pile " + move.pileId);
        require(isPosition(move.position), "card " + cardId + " has a position out of range");
        // Equal move ids may follow each other: 3, 3, 5 passes, while 3, 5, 4 is refused at the 4.
        require(isMoveId(move.moveId) && move.moveId >= last, "card " + cardId + " has a move id out of order");
        last = move.moveId;
    }
    return moves;
}

void checkBumps(const Value& value, const std::string& cardId)
{
    for (const auto moveId : read<MoveIds>(value)) {
        require(isMoveId(moveId), "card " + cardId + " has a re-layout mark out of range");
    }
}

using Places = std::unordered_map<std::string, CardAccountant::Place>;

/// Every place held by one card, and every pile filled from position 0 without a gap.
void checkPiles(const Places& places)
{
    // The inner map is ordered by position, so its last entry is the highest card of the pile.
    std::map<std::string, std::map<std::int32_t, std::string>> piles;
    for (const auto& [cardId, place] : places) {
        // emplace() refuses a position already taken, which means two cards claim one place.
        if (!piles[place.pileId].emplace(place.position, cardId).second) {
            throw std::logic_error("bad map");
        }
    }
    for (const auto& [pileId, cards] : piles) {
        // Positions in a pile are distinct by now, so counting from 0 the highest plus one equals
        // the size only when none is missing. Positions 0, 1, 2 give 3 for 3 cards; 0 and 2 give 3
        // for 2 cards and throw. A pile is entered with its first card, so rbegin() always has an
        // entry.
        if (cards.rbegin()->first + 1 != static_cast<std::int32_t>(cards.size())) {
            throw std::logic_error("bad pile length");
        }
    }
}
} // namespace

void GameRecordCheck::check(const serial::Object& record, const GameBlob& held)
{
    checkPlainKeys(record);
    checkLists(record);
    if (const auto* cards = present(record, "gamestate")) {
        checkCards(*cards, held);
    }
}

void GameRecordCheck::checkPlainKeys(const serial::Object& record)
{
    for (const auto& rule : PLAIN_KEYS) {
        const auto* value = present(record, rule.key);
        if (!value) {
            continue;
        }
        try {
            checkKey(rule, *value);
        } catch (const FieldError& error) {
            // The traits are not given the key, so its name is put in front here. Other exceptions
            // pass through unchanged.
            throw FieldError(std::string(rule.key) + ": " + error.what());
        }
    }
}

void GameRecordCheck::checkLists(const serial::Object& record)
{
    // The checkers return a problem as text instead of throwing; requireNoProblem() turns it into
    // a FieldError that names the list.
    const auto checkOne = [&record](const char* key, auto checker) {
        if (const auto* list = present(record, key)) {
            requireNoProblem(checker(*list), key);
        }
    };
    checkOne("gameachievementsP0", StepRecordList<GameAchievementModel>::check);
    checkOne("gameachievementsP1", StepRecordList<GameAchievementModel>::check);
    checkOne("gameanimations", StepRecordList<GameAnimationModel>::check);
    checkOne("gamecashouts", StepRecordList<GameModelCashOut>::check);
    checkOne("gamecreeypcountdowns", StepRecordList<GameModelCreepyCountdown>::check);
    checkOne("gamegems", GameGemsModel::check);
}

void GameRecordCheck::checkCards(const Value& list, const GameBlob& held)
{
    require(list.isArray(), "gamestate is not a list");
    const auto& accountant = held.cardAccountant();
    const auto& cards = held.getCardModels();
    Places places;
    for (const auto& card : cards.toArray()) {
        // A held card without a place in the accountant is left out and takes part in the pile
        // test only if a longer history places it.
        if (const auto* place = accountant.placeOf(card->id)) {
            places[card->id] = *place;
        }
    }
    // How many placements each card will hold, so that only longer histories place it anew.
    std::unordered_map<std::string, std::size_t> counts;
    for (const auto& card : cards.toArray()) {
        counts[card->id] = card->moves.size();
    }
    for (const auto& object : list.asArray()) {
        require(object.isObject(), "gamestate holds something that is not a card");
        const auto id = object.get("id");
        require(id.isString() && GameTable::isCardId(id.asString()), "gamestate holds an unknown card");
        const auto& cardId = id.asString();
        if (const auto* bumps = present(object.asObject(), "bumps")) {
            checkBumps(*bumps, cardId);
        }
        const auto* received = present(object.asObject(), "moves");
        // A card sent without moves keeps its place, though its id and bumps have been checked.
        if (!received) {
            continue;
        }
        const auto moves = readPlacements(*received, cardId);
        // A card not held yet starts at 0, so any history with an entry places it. The reference
        // writes the new length back, so a card listed twice is judged against its longest
        // history: with 3 held, one of 5 is taken and a later one of 4 is ignored.
        auto& count = counts[cardId];
        if (moves.size() > count) {
            // The last placement of a history is where the card lies now.
            places[cardId] = {moves.back().pileId, moves.back().position};
            count = moves.size();
        }
    }
    // Tested only after all cards are placed: two cards that trade positions would collide if the
    // piles were tested between them.
    checkPiles(places);
}

} // namespace quor::solitaire
