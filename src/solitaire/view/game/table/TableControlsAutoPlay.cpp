// The testers' auto-play: plays the player's turn by itself, one move at a time, until nothing
// is left to do for a few steps in a row.

#include "common/ui/QuorButton.h"
#include "core/utils/DelayedCall.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/rules/MoveSearch.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

namespace {

/// A card of a deck or a waste, which the auto-play answers by turning the deck; the top card of
/// the player's own waste is played like a table card.
bool isDeckOrWasteCard(GameModel& game, const Card& card)
{
    const auto pileId = game.getCardPileId(card.cardId());
    if (!GameTable::isDeckPile(pileId) && !GameTable::isWastePile(pileId)) {
        return false;
    }
    if (pileId != game.getMyWastePileId()) {
        return true;
    }
    return game.getCardOrder(card.cardId()) != game.getPileLength(pileId) - 1;
}

} // namespace

void TableControls::cheat_onPress()
{
    const auto table = this->table();
    auto& stage = TableCore::isCheatingStage();
    if (!table || stage != 0 || !table->gameModel()->isMyTurn()) {
        return;
    }
    if (table->cheat) {
        table->cheat->setVisible(false);
    }
    stage = CHEAT_STAGES;
    cheatStep({});
    playOnTop(table->autoCompleteVFX);
}

bool TableControls::cheatShouldEnd(TableCore& table) const
{
    const auto view = SolitaireView::instance();
    return SolitaireView::getActiveScreenID() != SolitaireView::GAME || SolitaireView::isTransitioning()
        || (view && view->isShowingPopup()) || !table.gameModel()->isMyTurn();
}

void TableControls::cheatStep(const std::string& lastCardId)
{
    const auto table = this->table();
    if (!table) {
        TableCore::isCheatingStage() = 0;
        return;
    }
    if (cheatShouldEnd(*table)) {
        TableCore::isCheatingStage() = 0;
        if (table->cheat) {
            table->cheat->setVisible(true);
        }
        return;
    }
    auto& game = *table->gameModel();
    if (!table->movableCard) {
        table->movableCard = table->getTableMove(true);
    }
    if (table->movableCard) {
        cheatMoveCard(*table, game, lastCardId);
        return;
    }
    const auto gemId = table->canIUseGemToMakeAMove();
    if (gemId != NO_GEM && SolitaireModel::currency()->getNumGems(gemId) > 0) {
        cheatUseGem(*table, game, gemId);
        return;
    }
    cheatIdle(*table);
}

void TableControls::cheatMoveCard(TableCore& table, GameModel& game, const std::string& lastCardId)
{
    auto& stage = TableCore::isCheatingStage();
    const auto card = table.movableCard;
    if (card->cardId() != lastCardId && !isDeckOrWasteCard(game, *card)) {
        if (!table.dropCard(*card, true)) {
            // A search answer that the rules refuse (a king pulled back off a won game's
            // foundation) would be offered again at every step: count it as a step of nothing.
            table.moveSearch().setMovableCard(std::nullopt);
            table.movableCard.reset();
            cheatIdle(table);
            return;
        }
        stage = CHEAT_STAGES;
        game.countTableMove();
        table.runCommands();
        scheduleCheatStep(CHEAT_TABLE_STEP_SECONDS, card->cardId());
        return;
    }
    if (game.getPileLength(game.getMyDeckPileId()) > 0) {
        table.flipFromDeck();
        game.countTableMove();
        table.runCommands();
        scheduleCheatStep(CHEAT_DECK_STEP_SECONDS, {});
        return;
    }
    table.flipOverWaste();
    game.countTableMove();
    table.runCommands();
    if (stage > 0) {
        --stage;
    }
    if (stage > 0) {
        scheduleCheatStep(CHEAT_DECK_STEP_SECONDS, {});
    }
}

void TableControls::cheatUseGem(TableCore& table, GameModel& game, std::int32_t gemId)
{
    SolitaireModel::currency()->useGem(gemId);
    game.useGem(gemId);
    table.runCommands();
    TableCore::isCheatingStage() = CHEAT_STAGES;
    scheduleCheatStep(CHEAT_DECK_STEP_SECONDS, {});
}

void TableControls::cheatIdle(TableCore& table)
{
    auto& stage = TableCore::isCheatingStage();
    if (stage > 0) {
        --stage;
        scheduleCheatStep(CHEAT_IDLE_STEP_SECONDS, {});
        return;
    }
    if (table.cheat) {
        table.cheat->setVisible(true);
    }
}

void TableControls::scheduleCheatStep(double seconds, const std::string& lastCardId)
{
    if (_cheatDelay) {
        _cheatDelay->dispose();
    }
    _cheatDelay = core::DelayedCall::call(seconds, bind([this, lastCardId] { cheatStep(lastCardId); }));
}

} // namespace quor::solitaire
