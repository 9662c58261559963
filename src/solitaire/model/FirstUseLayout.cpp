/*
 * Builds the fixed card layout for a first game as a serial record, without drawing any random
 * number. piles() holds the card ids by pile, and cards() turns each into a record whose single
 * move entry places it at step 0. firstUseLayout() wraps that list in the other keys of a game
 * record, and its three-move budgets feed the same counters that GameModel reads. The 28 tableau,
 * 21 deck and 3 waste cards match the numbers that GameModel::deal() hands out in a solo game.
 */
#include "solitaire/model/FirstUseLayout.h"

#include "solitaire/model/submodels/GameTable.h"

#include <array>
#include <string_view>
#include <vector>

namespace quor::solitaire {

namespace {
constexpr std::int32_t FIRST_USE_MOVES = 3;

struct PileLayout {
    const char* pileId;
    std::vector<std::string_view> cards;
};

/// Bottom card first.
const std::vector<PileLayout>& piles()
{
    // Built on the first call and shared afterwards. The string views point at literals, which
    // live as long as the program, so they never dangle.
    static const std::vector<PileLayout> layout = {
        {"t1", {"122"}},
        {"t2", {"044", "091"}},
        {"t3", {"074", "103", "131"}},
        {"t4", {"072", "023", "113", "011"}},
        {"t5", {"052", "112", "042", "064", "032"}},
        {"t6", {"094", "013", "133", "024", "073", "083"}},
        {"t7", {"041", "071", "081", "114", "111", "102", "031"}},
        {"dp0",
            {"063", "061", "051", "124", "054", "022", "053", "123", "101", "093", "033", "014", "012", "092", "132",
                "084", "082", "104", "062", "134", "043"}},
        {"wp0", {"121", "034", "021"}},
    };
    return layout;
}

serial::Value pair(std::int32_t a, std::int32_t b)
{
    return serial::Value::array({a, b});
}

// Both keys are present from the start, each with its own empty object.
serial::Value emptyMarks()
{
    auto marks = serial::Value::object();
    marks.asObject().set("0", serial::Value::object());
    marks.asObject().set("1", serial::Value::object());
    return marks;
}

serial::Value cards()
{
    auto list = serial::Value::array();
    for (const auto& pile : piles()) {
        const auto count = static_cast<std::int32_t>(pile.cards.size());
        for (std::int32_t position = 0; position < count; ++position) {
            // Waste cards all lie face up, deck cards all face down, and elsewhere just the top
            // card shows. For t3 the count is 3, so 131 at position 2 shows while 074 and 103 stay
            // hidden. GameModel::dealPile applies the same rule.
            const bool showing
                = GameTable::isWastePile(pile.pileId) || (!GameTable::isDeckPile(pile.pileId) && position == count - 1);
            auto card = serial::Value::object();
            card.asObject().set("id", std::string(pile.cards[static_cast<std::size_t>(position)]));
            // A list holding one entry of step, pile, position and face, in the argument order of
            // CardModel::moveCard.
            card.asObject().set(
                "moves", serial::Value::array({serial::Value::array({0, pile.pileId, position, showing})}));
            card.asObject().set("bumps", serial::Value::array());
            list.asArray().push_back(card);
        }
    }
    return list;
}
} // namespace

serial::Value firstUseLayout()
{
    auto record = serial::Value::object();
    auto& keys = record.asObject();
    keys.set("id", "singleplayer");
    keys.set("gametype", "singleplayer");
    keys.set("airplanemode", false);
    keys.set("blobRevisionId", 0);
    // The head is one step past the deal at step 0 while both cursors below stand at 0, so
    // onHead() is false until the cursor advances.
    keys.set("moveHead", 1);
    keys.set("moveIndexes", pair(0, 0));
    // One turn, starting at step 0 and belonging to seat 0. turnStart() reads the last entry, so
    // the list must not be empty.
    keys.set("playeruparray", serial::Value::array({pair(0, 0)}));
    keys.set("playersscore", pair(0, 0));
    keys.set("numMoves", FIRST_USE_MOVES);
    keys.set("tableMovesRemaining", FIRST_USE_MOVES);
    keys.set("deckFlipsRemaining", FIRST_USE_MOVES);
    keys.set("extraMoves", 0);
    // Each list needs an entry at step 0, or GameModel::wasteIndex finds nothing at or before the
    // cursor and logs an error.
    keys.set("p0WasteIndexes", serial::Value::array({pair(0, 0)}));
    keys.set("p1WasteIndexes", serial::Value::array({pair(0, 0)}));
    keys.set("plants", emptyMarks());
    keys.set("retires", emptyMarks());
    keys.set("plantsThisTurn", serial::Value::object());
    keys.set("retiresThisTurn", serial::Value::object());
    keys.set("gameanimations", serial::Value::array());
    keys.set("gamegems", serial::Value::array());
    keys.set("gameachievementsP0", serial::Value::array());
    keys.set("gameachievementsP1", serial::Value::array());
    keys.set("gamestate", cards());
    return record;
}

} // namespace quor::solitaire
