// The gem modes on the table: the active gem's icon, background and effect, and what each gem
// does to the table when it is switched on.

#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "solitaire/commands/service/FBFeedCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/quest/AchievementTracker.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"

#include <array>

namespace quor::solitaire {

namespace {

/// The gem-mode effects by gem id; index 0 is empty.
constexpr std::array<const char*, 5> GEM_MODE_EFFECTS
    = {"", "gemmode_diamond", "gemmode_club", "gemmode_heart", "gemmode_spade"};

// Positions count from 0 at the bottom, so the top of a pile of 5 is at 4. An empty pile gives
// null before any card is read.
std::shared_ptr<Card> topCard(TableCore& table, GameModel& game, const std::string& pileId)
{
    const auto length = game.getPileLength(pileId);
    if (length <= 0) {
        return nullptr;
    }
    return table.cardView(game.getCardModelAt(pileId, length - 1).id);
}

/// The tableau pile with the most cards over a face-down bottom card; the first such pile wins
/// a tie. Empty when every pile's bottom card shows or the piles are empty.
std::string deepestHiddenPile(GameModel& game)
{
    std::string best;
    std::int32_t bestLength = 0;
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        const std::string pileId(pile);
        const auto length = game.getPileLength(pileId);
        // Because bestLength starts at 0, the length test also skips empty piles before their card
        // at 0 is read. Lengths of 3, 6 and 6 over hidden bottom cards select the second pile.
        if (length <= bestLength || game.getCardShowing(game.getCardModelAt(pileId, 0).id)) {
            continue;
        }
        best = pileId;
        bestLength = length;
    }
    return best;
}

// Begins at 1 because the caller passes a pile whose card at 0 is hidden. With positions 0 to 2
// hidden and 3 to 5 showing, it gives the view of the card at 3; with none showing it gives null.
std::shared_ptr<Card> firstShowingAboveBottom(TableCore& table, GameModel& game, const std::string& pileId)
{
    for (std::int32_t position = 1; position < game.getPileLength(pileId); ++position) {
        const auto& cardId = game.getCardModelAt(pileId, position).id;
        if (game.getCardShowing(cardId)) {
            return table.cardView(cardId);
        }
    }
    return nullptr;
}

} // namespace

void TableControls::startGemMode(TableCore& table, GameModel& game)
{
    const auto gemId = game.getGem();
    // Recorded at once, so that the next updateTableUI() sees the mode as started and does not
    // start it again.
    table.currentGem = gemId;
    if (const auto found = table.gemImages.find(gemId); found != table.gemImages.end()) {
        found->second->setVisible(true);
    }
    SolitaireView::setBackgroundImage(gemId);
    // An id outside the range still gets its background but no effect or hint. The check also
    // protects the lookup below, since at() throws beyond the table's last index, 4.
    if (gemId < GameTable::GEM_DIAMONDS || gemId > GameTable::GEM_SPADES) {
        return;
    }
    // The fade-out of an earlier gem may still be running and would dim the layer and then empty
    // it of the new effect. Alpha goes back to 1 because that fade may have stopped halfway.
    Juggler::main().removeTweens(*table.gemModeEffectLayer);
    table.gemModeEffectLayer->setAlpha(1);
    if (auto effect = common::AssetManager::getVFX(GEM_MODE_EFFECTS.at(gemId))) {
        table.gemModeEffectLayer->addChild(effect);
    }
    hintGemModeCard(table, game, gemId);
}

// Diamonds point to the top of the other player's waste, hearts to the lowest showing card of the
// pile that deepestHiddenPile() picks. Clubs and spades leave card null, so nothing is played for
// them here.
void TableControls::hintGemModeCard(TableCore& table, GameModel& game, std::int32_t gemId)
{
    std::shared_ptr<Card> card;
    if (gemId == GameTable::GEM_DIAMONDS) {
        card = topCard(table, game, game.getTheirWastePileId());
    } else if (gemId == GameTable::GEM_HEARTS) {
        const auto pileId = deepestHiddenPile(game);
        card = pileId.empty() ? nullptr : firstShowingAboveBottom(table, game, pileId);
    }
    if (card) {
        card->playHintAnimation();
    }
}

void TableControls::endGemMode(TableCore& table)
{
    // The icon is looked up through currentGem, so this has to come before the reset to NO_GEM.
    if (const auto found = table.gemImages.find(table.currentGem); found != table.gemImages.end()) {
        found->second->setVisible(false);
    }
    SolitaireView::setBackgroundImage();
    table.currentGem = NO_GEM;
    fadeOutGemEffects(table);
}

void TableControls::fadeOutGemEffects(TableCore& table)
{
    const auto layer = table.gemModeEffectLayer;
    auto& juggler = Juggler::main();
    juggler.removeTweens(*layer);
    auto fade = juggler.tween(layer, GEM_EFFECT_FADE_SECONDS);
    animateAlpha(*fade, layer, 0);
    std::weak_ptr<display::Sprite> weak = layer;
    fade->onComplete.addOnce([weak] {
        if (const auto faded = weak.lock()) {
            faded->removeChildren(true);
            // The emptied layer is made opaque again, ready for the next effect.
            faded->setAlpha(1);
        }
    });
}

// Applies the gem's effect to the game first, so that updateTableUI() reads the state after it;
// runCommands() comes last. For clubs the tracker is told before the undo, for spades after the
// flip.
void TableControls::onGemUsed(std::int32_t gemId)
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    const auto game = table->gameModel();
    FBFeedCommand::sendFeedFor_GemSpent(gemId, game);
    if (gemId == GameTable::GEM_CLUBS) {
        AchievementTracker::onGem(gemId);
        game->undoLastMove();
    } else if (gemId == GameTable::GEM_SPADES) {
        // With an empty deck there is no card to flip, so the waste is turned over first.
        if (game->getPileLength(game->getMyDeckPileId()) == 0) {
            table->flipOverWaste();
        }
        table->flipFromDeck(SPADES_FLIP_COUNT, false);
        AchievementTracker::onGem(gemId);
        playMovableCardHint(*table);
    } else {
        AchievementTracker::onGem(gemId);
    }
    table->updateTableUI();
    table->runCommands();
}

void TableControls::playMovableCardHint(TableCore& table)
{
    if (table.movableCard) {
        table.movableCard->playHintAnimation();
    }
}

} // namespace quor::solitaire
