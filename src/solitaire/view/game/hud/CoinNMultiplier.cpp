/*
 * Draws the run's score as a row of lit coins with a multiplier icon, and runs the cash-out popup.
 * Score changes only alter _shownScore and invalidate; draw then calls update, which works out
 * each coin's target alpha and hands the targets to a delayed call. A cash-out goes from cashOut
 * through the popup's fade to the count timer, and ends when the next button leads to closeCashOut
 * and its event. _cashoutEffect doubles as the mark that a cash-out is open, so the steps that set
 * and clear it must stay paired.
 */
#include "solitaire/view/game/hud/CoinNMultiplier.h"

#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/VFXs.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorButton.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/StringUtil.h"
#include "engine/display/Image.h"
#include "engine/runtime/Timer.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace quor::solitaire {

namespace {

/// The badge of each multiplier value from 1; any value outside shows the first.
constexpr std::array<const char*, 4> MULTIPLIER_BADGES
    = {"ingame-topbar_1x", "ingame-topbar_2x", "ingame-topbar_3x", "ingame-topbar_4x"};
constexpr const char* COIN_PICTURE = "ingame-coin_ui";

// Narrows a 64-bit result by saturating instead of wrapping: 70000 * 70000 gives 2147483647.
// Callers must widen before they add or multiply, or the overflow has already happened by the time
// the value gets here.
std::int32_t clampToInt32(std::int64_t value)
{
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, low, high));
}

} // namespace

void CoinNMultiplier::registerClass()
{
    common::ComponentRegistry::add<CoinNMultiplier>(NAME);
    common::ComponentRegistry::add(
        CONTAINER_NAME, [] { return std::static_pointer_cast<Object>(create<display::Sprite>()); });
    CoinNMultiplierPopup::registerClass();
}

// Each name given here is also a field listed in QUOR_FIELDS in the header, so renaming a field
// means changing both places.
void CoinNMultiplier::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // The two coin pictures are templates only: the rows show copies of them.
    marks.skinnable("bg")
        .skinnable("coinImage", {.delayParenting = true})
        .skinnable("coinImageGrey", {.delayParenting = true})
        .skinnable("coinsGreySprite")
        .skinnable("coinsSprite")
        .skinnable("scoreLabel")
        .skinnable("multiplier")
        .skinnable("coinVFX")
        .skinnable("popup")
        .exposed("coinStartX")
        .exposed("spaceBetweenCoins")
        .exposed("NUM_COINS")
        .exposed("COIN_DELAY");
}

std::shared_ptr<display::DisplayObject> CoinNMultiplier::getMultiplierIcon(
    std::int32_t multiplierVal, std::int32_t scoreForRun)
{
    // Zero has no badge, so it is handled before the table lookup.
    if (multiplierVal == 0) {
        auto holder = create<display::Sprite>();
        if (scoreForRun > 0) {
            auto coin = common::AssetManager::getAtlasImage(COIN_PICTURE);
            coin->setX(ZERO_MULTIPLIER_COIN_X);
            holder->addChild(coin);
        }
        return holder;
    }
    // The badge for value n sits at index n - 1: 3 picks index 2, while 7 or -1 falls back to
    // index 0. The check must precede the lookup, as the array access itself has no bounds check.
    const bool known = multiplierVal >= 1 && multiplierVal <= static_cast<std::int32_t>(MULTIPLIER_BADGES.size());
    return common::AssetManager::getAtlasImage(MULTIPLIER_BADGES[known ? multiplierVal - 1 : 0]);
}

void CoinNMultiplier::setGameModel(
    std::shared_ptr<GameModel> gameModel, std::shared_ptr<display::DisplayObjectContainer> cashoutEffectLayer)
{
    _gameModel = std::move(gameModel);
    _cashoutEffectLayer = cashoutEffectLayer;
    // Scoring starts from what the game has recorded at this point; later score() calls add to it.
    // A null game gives 0, and draw then leaves the coins alone.
    _shownScore = _gameModel ? _gameModel->getScoreThisMove() : 0;
    invalidate();
}

void CoinNMultiplier::initialize()
{
    common::QuorComponent::initialize();
    checkCreateCoins();
    if (popup) {
        popup->setVisible(false);
        if (popup->popupNextButton) {
            // The connection is kept so that onDispose can cut it.
            _nextConnection = popup->popupNextButton->onRelease.add(*this, [this] { nextPressed(); });
        }
    }
    if (coinVFX) {
        coinVFX->setVisible(false);
    }
}

void CoinNMultiplier::draw()
{
    common::QuorComponent::draw();
    if (_gameModel) {
        update(_gameModel->getMultiplier());
    }
}

void CoinNMultiplier::checkCreateCoins()
{
    createRow(coinImage, coinsSprite, _coins, _coinWait, true);
    createRow(coinImageGrey, coinsGreySprite, _greyCoins, _greyCoinWait, false);
}

// Makes the row at once when the template has its texture, otherwise waits for the template to
// change. Calling again is harmless: a filled row or a pending wait returns early. Both coins and
// wait are captured by reference and used after this method has returned, so they must be members
// of this object, never locals.
void CoinNMultiplier::createRow(const std::shared_ptr<common::QuorAtlasImage>& templ,
    const std::shared_ptr<display::Sprite>& row, std::vector<std::shared_ptr<display::Image>>& coins, Connection& wait,
    bool startHidden)
{
    if (!templ || !row || !coins.empty() || wait.connected()) {
        return;
    }
    if (templ->getTexture()) {
        makeCoins(*templ, *row, coins, startHidden);
        return;
    }
    // Weak references keep the waiting callback from holding the template and the row alive; if
    // either is gone when it runs, no coins are made.
    std::weak_ptr<common::QuorAtlasImage> weakTempl = templ;
    std::weak_ptr<display::Sprite> weakRow = row;
    wait = templ->getOnChange(bind([this, weakTempl, weakRow, &coins, &wait, startHidden] {
        auto heldTempl = weakTempl.lock();
        auto heldRow = weakRow.lock();
        // A change before the texture (the region, say) keeps the wait.
        if (!heldTempl || !heldRow || !heldTempl->getTexture()) {
            return;
        }
        wait.disconnect();
        if (coins.empty()) {
            makeCoins(*heldTempl, *heldRow, coins, startHidden);
        }
        // An update that ran before the coins existed had no targets for them, so another draw is
        // needed to light them.
        invalidate();
    }));
}

void CoinNMultiplier::makeCoins(const common::QuorAtlasImage& templ, display::Sprite& row,
    std::vector<std::shared_ptr<display::Image>>& coins, bool startHidden) const
{
    for (std::int32_t i = 0; i < NUM_COINS; ++i) {
        auto coin = create<display::Image>(templ.getTexture());
        coin->setWidth(templ.width());
        coin->setHeight(templ.height());
        // With a start of 10 and a spacing of 8, coin 3 lies at x 34. The vector runs from coin 0
        // upwards while the child order runs the other way, so look coins up in the vector.
        coin->setX(coinStartX + i * spaceBetweenCoins);
        coin->setTouchable(false);
        coin->setVisible(!startHidden);
        // Each goes beneath the earlier ones, so that coin 0 lies on top.
        row.addChildAt(coin, 0);
        coins.push_back(std::move(coin));
    }
}

void CoinNMultiplier::update(std::int32_t multiplierVal)
{
    if (!_gameModel) {
        return;
    }
    // The division is done in doubles to keep the half coin. A score of 5 gives 2.5: coins 0 and 1
    // get alpha 1, coin 2 has 0.5 left and gets 0.35, and the rest get 0. Coins going dark are
    // hidden right here; lighting up and the score label wait for the delayed call.
    const double lit = static_cast<double>(_shownScore) / POINTS_PER_COIN;
    std::vector<double> targets(_coins.size());
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        const double rest = lit - static_cast<double>(i);
        targets[i] = rest >= 1 ? 1.0 : (rest > 0 ? PART_LIT_ALPHA : 0.0);
        if (targets[i] == 0) {
            _coins[i]->setVisible(false);
        }
    }
    // A later state replaces one still waiting: it covers the same coins.
    if (_coinStateCall) {
        _coinStateCall->dispose();
    }
    _coinStateCall = core::DelayedCall::call(COIN_DELAY, bind([this, targets] { applyCoinStates(targets); }));
    if (lit <= 0 || _coins.empty()) {
        if (coinVFX) {
            coinVFX->setVisible(false);
        }
    }
    // _lastMultiplier starts at -1, so the first real value, 0 included, builds an icon. It is
    // recorded only when there is a container to show it in.
    if (multiplierVal == _lastMultiplier || !multiplier) {
        return;
    }
    _lastMultiplier = multiplierVal;
    multiplier->removeChildren(true);
    multiplier->setVisible(true);
    multiplier->addChild(getMultiplierIcon(multiplierVal, _gameModel->getScoreForRun()));
}

void CoinNMultiplier::applyCoinStates(const std::vector<double>& targets)
{
    _coinStateCall.reset();
    if (scoreLabel) {
        scoreLabel->setText(std::to_string(_shownScore));
    }
    // The targets were sized when the call was scheduled, and the coins may have been made since,
    // so both lengths bound the loop.
    for (std::size_t i = 0; i < targets.size() && i < _coins.size(); ++i) {
        applyCoinState(_coins[i], targets[i]);
    }
}

// A coin with target 0 is hidden immediately but its alpha still runs down to 0 unseen, so that it
// fades in from dark when it is next lit. Earlier tweens go first, since two fades would fight
// over the same alpha.
void CoinNMultiplier::applyCoinState(const std::shared_ptr<display::Image>& coin, double target)
{
    coin->setVisible(target != 0);
    if (coin->alpha() == target) {
        return;
    }
    Juggler::main().removeTweens(*coin);
    auto fade = Juggler::main().tween(coin, COIN_FADE_SECONDS);
    animateAlpha(*fade, coin, target);
}

void CoinNMultiplier::score(std::int32_t amount)
{
    _shownScore = clampToInt32(static_cast<std::int64_t>(_shownScore) + amount);
    invalidate();
}

// Works back from a wallet that already holds the winnings: with 120 coins now, an amount of 10
// and a multiplier of 2, the count starts at 100 and climbs to 120. The bar itself shows the
// amount before the multiplier.
void CoinNMultiplier::cashOut(std::int32_t amount, std::int32_t multiplierValue)
{
    _shownScore = amount;
    update(multiplierValue);
    _cashOutAmount = amount;
    _cashOutMultiplier = multiplierValue;
    const auto& wallet = SolitaireModel::currency();
    _endCoins = wallet ? wallet->getNumCoins() : 0;
    _startCoins
        = clampToInt32(static_cast<std::int64_t>(_endCoins) - static_cast<std::int64_t>(amount) * multiplierValue);

    if (_cashoutEffect) {
        core::Log::error("Cashout should be null");
        // Nothing would take the earlier effect down any more.
        _cashoutEffect->removeFromParent(true);
        _cashoutEffect.reset();
    }
    // One timer serves every cash-out; startCounting resets it before each run.
    if (!_countTimer) {
        _countTimer = create<Timer>(COUNT_PERIOD_MS);
        _countTimer->onTimer.add(*this, [this] { countTick(); });
    }
    _cashoutEffect = common::VFXs::CASHOUT_1X();
    if (auto layer = _cashoutEffectLayer.lock()) {
        layer->addChild(_cashoutEffect);
    }
    if (!popup) {
        return;
    }
    popup->setVisible(true);
    popup->setAlpha(0);
    writeLabels(_endCoins);
    // Placed for the widest values, so that the amounts do not shift while the bank counts.
    popup->rightJustifyLabels();
    // Only the bank label goes back to the starting value; the other three already hold their
    // final texts.
    if (popup->popupYourCoinsAmount) {
        popup->popupYourCoinsAmount->setText(core::StringUtil::toMoney(_startCoins));
    }
    Juggler::main().removeTweens(*popup);
    auto fade = Juggler::main().tween(popup, POPUP_FADE_SECONDS);
    animateAlpha(*fade, popup, 1.0);
    fade->setDelay(POPUP_FADE_DELAY);
    // Counting begins when the fade ends, 0.3 seconds of delay plus 0.5 of fading after it was set
    // up, so the player sees the first steps.
    fade->onComplete.add(*this, [this] { startCounting(); });
}

void CoinNMultiplier::startCounting()
{
    _countTimer->reset();
    _countTimer->start();
}

// Adds one coin per tick, ten a second, so 20 coins take two seconds. The last tick sets the end
// value exactly and stops the timer; when nothing was won, the first tick does so.
void CoinNMultiplier::countTick()
{
    ++_startCoins;
    if (_startCoins < _endCoins) {
        writeLabels(_startCoins);
        return;
    }
    _startCoins = _endCoins;
    writeLabels(_endCoins);
    _countTimer->stop();
}

void CoinNMultiplier::writeLabels(std::int32_t bank)
{
    if (!popup) {
        return;
    }
    // Uses the same clamped product as the starting value in cashOut, so total and count agree.
    const auto total = clampToInt32(static_cast<std::int64_t>(_cashOutAmount) * _cashOutMultiplier);
    const std::array<std::pair<common::QuorLabel*, std::string>, 4> texts = {{
        {popup->popupCoinsEarnedAmount.get(), core::StringUtil::toMoney(_cashOutAmount)},
        {popup->popupMultiplier.get(), "x " + std::to_string(_cashOutMultiplier)},
        {popup->popupTotalAmount.get(), core::StringUtil::toMoney(total)},
        {popup->popupYourCoinsAmount.get(), core::StringUtil::toMoney(bank)},
    }};
    for (const auto& [label, text] : texts) {
        if (label != nullptr) {
            label->setText(text);
        }
    }
}

void CoinNMultiplier::nextPressed()
{
    // Clearing the effect below makes a second press during the closing wait do nothing, so the
    // close is scheduled once per cash-out.
    if (!_cashoutEffect) {
        return;
    }
    _cashoutEffect->removeFromParent(true);
    _cashoutEffect.reset();
    // The popup stays fully shown a moment longer; the count, if still running, goes on unseen.
    _closeCall = core::DelayedCall::call(CLOSE_WAIT_SECONDS, bind([this] { closeCashOut(); }));
}

void CoinNMultiplier::closeCashOut()
{
    _closeCall.reset();
    if (popup) {
        popup->setVisible(false);
    }
    // The score is zeroed before update so that every coin is hidden at once, and the event goes
    // out last, when listeners find the bar already closed.
    _shownScore = 0;
    if (_gameModel) {
        update(_gameModel->getMultiplier());
    }
    dispatchEventWith(EVENT_CASHOUT_COMPLETE, true);
}

void CoinNMultiplier::onDispose()
{
    if (_countTimer) {
        _countTimer->stop();
        _countTimer->onTimer.removeAll();
        _countTimer.reset();
    }
    // Looping over the members' addresses lets reset clear the members themselves. A call left
    // pending would otherwise still be due to run on a disposed bar.
    for (auto* call : {&_coinStateCall, &_closeCall}) {
        if (*call) {
            (*call)->dispose();
            call->reset();
        }
    }
    // The effect hangs in the table's layer, not under the bar, so it has to be taken down here
    // explicitly.
    if (_cashoutEffect) {
        _cashoutEffect->removeFromParent(true);
        _cashoutEffect.reset();
    }
    _coinWait.disconnect();
    _greyCoinWait.disconnect();
    _nextConnection.disconnect();
    if (popup) {
        popup->dispose();
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
