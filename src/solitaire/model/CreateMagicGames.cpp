/*
 * Deals a repeatable game by taking ids from the game's list in a set pattern. Tableau piles are
 * filled first, then stock and waste, all from one shrinking list, so changing the order of the
 * piles or a count changes every later card.
 */
#include "solitaire/model/CreateMagicGames.h"

#include "solitaire/model/GameModel.h"

namespace quor::solitaire {

namespace {
/// Odd cards of a pile come from this far down the remaining ids, while enough remain.
constexpr std::size_t SKIP = 14;
// Either mode deals 24 cards after the tableau: 21 + 3 alone, or 2 × (9 + 3) for two players.
constexpr std::int32_t SOLO_STOCK = 21;
constexpr std::int32_t DUEL_STOCK = 9;
constexpr std::int32_t WASTE_DEAL = 3;

void dealPile(GameModel& game, std::vector<std::string>& ids, const std::string& pileId, std::int32_t count)
{
    // A pile stays short when the ids run out.
    for (std::int32_t position = 0; position < count && !ids.empty(); ++position) {
        const bool odd = position % 2 == 0;
        // Positions 0, 2, 4 and so on take index 14 while at least 15 ids remain; the others take
        // the front id.
        const std::size_t taken = odd && ids.size() > SKIP ? SKIP : 0;
        auto card = std::make_shared<CardModel>(game.GetCardAccountant());
        card->id = ids[taken];
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(taken));
        // Waste cards all lie face up; in the tableau only the last card of a pile does.
        const bool showing
            = GameTable::isWastePile(pileId) || (GameTable::isTableauPile(pileId) && position == count - 1);
        card->moveCard(0, pileId, position, showing);
        game.gameBlob().getCardModels().pushCardModel(std::move(card));
    }
}
} // namespace

void CreateMagicGames::deal(GameModel& game)
{
    auto& ids = game.initializeCardIds();
    for (std::int32_t pile = 0; pile < static_cast<std::int32_t>(GameTable::TABLEAU_PILE_IDS.size()); ++pile) {
        dealPile(game, ids, std::string(GameTable::TABLEAU_PILE_IDS[pile]), pile + 1);
    }
    if (game.isMultiPlayer()) {
        dealPile(game, ids, GameTable::PILE_DECK_P0, DUEL_STOCK);
        dealPile(game, ids, GameTable::PILE_DECK_P1, DUEL_STOCK);
        dealPile(game, ids, GameTable::PILE_WASTE_P0, WASTE_DEAL);
        dealPile(game, ids, GameTable::PILE_WASTE_P1, WASTE_DEAL);
    } else {
        dealPile(game, ids, GameTable::PILE_DECK_P0, SOLO_STOCK);
        dealPile(game, ids, GameTable::PILE_WASTE_P0, WASTE_DEAL);
    }
    game.dealEnd();
}

} // namespace quor::solitaire
