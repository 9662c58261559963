// The hint button: when it shows, what a press costs and what it points at.

#include "common/assets/Localization.h"
#include "common/assets/catalogue/Atlases.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorVFX.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

namespace {

std::string text(const std::string& key)
{
    return common::Localization::getString(key);
}

/// A hint popup: the header "help" over the message, one label and action per button.
void showHelpPopup(std::string message, std::vector<std::string> keys, std::vector<PopupModel::Callback> callbacks,
    std::shared_ptr<display::DisplayObject> icon)
{
    std::vector<std::string> buttonLabels;
    // Keys and callbacks pair up by position: the label made from keys[i] belongs to callbacks[i],
    // and an empty callback gives a button with no action of its own.
    for (const auto& key : keys) {
        buttonLabels.push_back(text(key));
    }
    auto popup = std::make_shared<PopupModel>(text("help"), std::move(message), buttonLabels, std::move(callbacks));
    popup->icon = std::move(icon);
    SolitaireView::showPopup(popup);
}

std::shared_ptr<display::DisplayObject> hintStar()
{
    return common::Atlases::INGAME_HINT_STAR_UP();
}

// Posts the currency blob as it stands, so a purchase must be booked before this call or the old
// balance goes out.
void uploadWallet()
{
    SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, {});
}

} // namespace

void TableControls::playOnTop(const std::shared_ptr<common::QuorVFX>& vfx)
{
    if (!vfx || !vfx->vfxDisplay()) {
        return;
    }
    if (const auto display = std::dynamic_pointer_cast<common::VfxDisplay>(vfx->vfxDisplay())) {
        display->parentTopOf2d(true);
    }
    vfx->restart();
}

bool TableControls::hintTimerRunning() const
{
    const auto table = this->table();
    return table && table->hintDelay && !table->hintDelay->isDisposed();
}

// Keeps a single delay per table: one that can restart is reused, so repeated calls do not pile up
// several timers. hintButtonDelay is read only when a new delay has to be made.
void TableControls::startHintTimer()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    if (table->hintDelay && table->hintDelay->canRestart()) {
        table->hintDelay->restart();
        return;
    }
    table->hintDelay = core::DelayedCall::call(table->hintButtonDelay, bind([this] { showHintButton(); }));
}

// The stopped delay stays in hintDelay, which lets startHintTimer restart it later.
void TableControls::stopHintTimer()
{
    const auto table = this->table();
    if (table && table->hintDelay && table->hintDelay->canRestart()) {
        table->hintDelay->stop();
    }
}

// Runs when the hint delay fires, and fades the button in only if there is a hint to sell.
void TableControls::showHintButton()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    // The fired delay is dropped first, so that startHintTimer below makes a new one.
    table->hintDelay.reset();
    // A hidden table cannot show the button, so the wait begins again instead of ending here.
    if (!table->visible()) {
        startHintTimer();
        return;
    }
    // With neither a usable gem nor a movable card no timer is started either; recheckHint starts
    // one once a move turns up.
    if (table->usableGem() == NO_GEM && !table->movableCard) {
        return;
    }
    const auto button = table->hintButton;
    auto& juggler = Juggler::main();
    // A fade-out may still be running on the button, and left in place it would pull the alpha
    // down against the fade-in.
    juggler.removeTweens(*button);
    button->setAlpha(0);
    button->setVisible(true);
    fadeTo(juggler, button, 1.0, HINT_FADE_SECONDS);
    // Cleared by hand because the fade-out that would have cleared it may just have been removed;
    // left set, it would make hideHintButton return early.
    table->hintToBeHidden = false;
    playOnTop(table->hintAppearVFX);
}

// Cancels a pending appearance even when the button is not showing, then fades out a visible one.
void TableControls::hideHintButton()
{
    stopHintTimer();
    const auto table = this->table();
    // hintToBeHidden marks a fade-out under way, so a second call does not start another on top of
    // it.
    if (!table || !table->visible() || !table->hintButton->visible() || table->hintToBeHidden) {
        return;
    }
    table->hintToBeHidden = true;
    auto fade = fadeTo(Juggler::main(), table->hintButton, 0.0, HINT_FADE_SECONDS);
    // The tween holds the table weakly, so a running fade neither keeps it alive nor touches it
    // after it is gone.
    std::weak_ptr<TableCore> weak = table;
    fade->onComplete.addOnce([weak] {
        if (const auto alive = weak.lock()) {
            alive->hintToBeHidden = false;
        }
    });
}

// Hides without a fade. Running tweens go first, so none keeps changing the button, and the flag
// is reset because no fade-out is left to do it.
void TableControls::hideHintButtonNow()
{
    stopHintTimer();
    const auto table = this->table();
    if (!table) {
        return;
    }
    Juggler::main().removeTweens(*table->hintButton);
    table->hintButton->setVisible(false);
    table->hintToBeHidden = false;
}

// Brings the button in line with the moves on the table: a hidden one gets its timer when a hint
// exists, a shown one fades out when none is left. Each call that finds a hint restarts the wait.
void TableControls::recheckHint()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    if (!table->hintButton->visible()) {
        if (table->movableCard || table->canIUseGemToMakeAMove() > 0) {
            startHintTimer();
        }
        return;
    }
    if (!table->movableCard && table->canIUseGemToMakeAMove() <= 0) {
        hideHintButton();
    }
}

// The order of the cases decides the price: the info popup, the no-money popup and the no-moves
// popup cost nothing, and only the two branches that give a hint charge. A table move is preferred
// to a gem. If the cost were 50, a player with 49 coins would be refused and one with exactly 50
// served.
void TableControls::hintButton_onPress()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    playOnTop(table->hintDownVFX);
    core::Log::analytic("ui-game", "hintbutton");
    const auto cost = Constants::HELP_COST();
    auto& currency = *SolitaireModel::currency();
    if (GameSettings::HINTINFO_ON()) {
        showHintInfoPopup(cost);
    } else if (currency.getNumCoins() < cost) {
        showNoMoneyPopup();
    } else if (table->movableCard) {
        spendOnHint(cost);
        table->movableCard->playHintAnimation();
        uploadWallet();
    } else if (const auto gemId = table->canIUseGemToMakeAMove(); gemId != NO_GEM) {
        spendOnHint(cost);
        showGemHelpPopup(gemId);
        uploadWallet();
        BankAnimManager::instance().showGem(gemId);
        playMovableCardHint(*table);
    } else {
        showNoMovesPopup();
    }
    // Whichever case ran, the button goes at once and the wait for its next appearance begins.
    hideHintButtonNow();
    startHintTimer();
}

void TableControls::spendOnHint(std::int32_t cost)
{
    SolitaireModel::currency()->buyHelp(cost);
}

void TableControls::showHintInfoPopup(std::int32_t cost)
{
    auto message = common::Localization::getStringAndSubstitute("game_hint_first_time", {cost});
    // The setting is switched off before the press is repeated; otherwise the second press would
    // open this same popup again. Cancel leaves it on, so the next press explains the cost once
    // more.
    auto again = bind([this] {
        GameSettings::setHINTINFO_ON(false);
        hintButton_onPress();
    });
    showHelpPopup(std::move(message), {"okay", "cancel"}, {again, {}}, hintStar());
}

void TableControls::showNoMoneyPopup()
{
    auto buy = [] { SolitaireModel::currency()->buySmallCoinPack(); };
    showHelpPopup(text("no_money_for_help"), {"okay", "buy_coins"}, {{}, buy}, hintStar());
}

void TableControls::showGemHelpPopup(std::int32_t gemId)
{
    // The name's key is built from the id: gem 3 looks up "gem_3", and the result is put into the
    // "gem_help" message.
    const auto gemName = text("gem_" + std::to_string(gemId));
    auto message = common::Localization::getStringAndSubstitute("gem_help", {gemName});
    showHelpPopup(std::move(message), {"okay"}, {{}}, GameModel::getIconGemImageFromGemId(gemId));
}

void TableControls::showNoMovesPopup()
{
    showHelpPopup(text("no_moves"), {"okay"}, {{}}, hintStar());
}

} // namespace quor::solitaire
