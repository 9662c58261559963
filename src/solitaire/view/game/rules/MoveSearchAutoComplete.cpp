/*
 * Decides whether the table can finish by itself and then empties the tableau onto the foundations
 * in repeated passes over the piles. autoComplete does not ask isTableInAutoCompleteState itself,
 * so the caller has to do so first.
 */
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/MoveSearch.h"
#include "solitaire/view/game/rules/TableAtHead.h"

#include <algorithm>

namespace quor::solitaire {

bool MoveSearch::isTableInAutoCompleteState() const
{
    const TableAtHead table(_game);
    const std::string stockAndWaste[]
        = {_game.getMyWastePileId(), _game.getTheirWastePileId(), _game.getMyDeckPileId(), _game.getTheirDeckPileId()};
    const auto holdsCards = [&table](const std::string& pileId) { return !table.isEmpty(pileId); };
    if (std::any_of(std::begin(stockAndWaste), std::end(stockAndWaste), holdsCards)) {
        return false;
    }
    // A pile whose bottom card is face up is face up throughout.
    return std::none_of(GameTable::TABLEAU_PILE_IDS.begin(), GameTable::TABLEAU_PILE_IDS.end(), [&table](auto pile) {
        const std::string pileId(pile);
        // The emptiness test must come first, since an empty pile has no card at position 0.
        return !table.isEmpty(pileId) && !table.isFaceUp(pileId, 0);
    });
}

std::int32_t MoveSearch::autoComplete()
{
    // Set before the first drop is recorded, and left set on return.
    _game.autoCompleting = true;
    std::int32_t moved = 0;
    while (true) {
        const TableAtHead table(_game);
        const bool anyCards = std::any_of(GameTable::TABLEAU_PILE_IDS.begin(), GameTable::TABLEAU_PILE_IDS.end(),
            [&table](auto pile) { return !table.isEmpty(std::string(pile)); });
        if (!anyCards) {
            return moved;
        }
        const auto movedThisPass = autoCompletePass();
        // Only a damaged record leaves a pass with nothing to move; going round again would loop.
        if (movedThisPass == 0) {
            return moved;
        }
        moved += movedThisPass;
    }
}

std::int32_t MoveSearch::autoCompletePass()
{
    const TableAtHead table(_game);
    std::int32_t moved = 0;
    // A blocked pile waits for the next pass: with 021 on the first pile and 011 on a later one,
    // this pass moves 011 and the next one 021.
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        const std::string pileId(pile);
        // The top is read again after each drop, and it is a copy, so the id stays valid while the
        // pile changes.
        while (const auto top = table.topCard(pileId)) {
            if (!_rules.tryFoundationDrop(*top, true)) {
                break;
            }
            ++moved;
        }
    }
    return moved;
}

} // namespace quor::solitaire
