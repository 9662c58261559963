/*
 * Lets the pass button take over the navigation slot that the leaderboard and map buttons share,
 * and hands the slot back later. Slot changes run as tweens on the main Juggler while _swapping or
 * _passAnimating is set, and a request that meets a running change is put off through retryLater.
 * _passCallback doubles as the record that the pass button is wanted. The last tween of a sequence
 * clears its flag, which lets a waiting call through. The blinking of the achievements button runs
 * apart from this, on a chain of delayed calls.
 */
#include "common/ui/QuorButton.h"
#include "core/utils/DelayedCall.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"
#include "solitaire/view/lowernav/LowerNav.h"

namespace quor::solitaire {

namespace {
constexpr double SWAP_SHRUNK_WIDTH = 0.02;
constexpr double MAP_SHRUNK_WIDTH = 0.01;

using ButtonPtr = std::shared_ptr<common::QuorButton>;

// x is animated along with the width so that a button closes onto the slot's centre and opens out
// from it. The caller adds the tween to the Juggler.
std::shared_ptr<Tween> widthTween(const ButtonPtr& button, double seconds, double width, double x)
{
    auto tween = create<Tween>(button, seconds);
    animateProperty(*tween, button, &common::QuorButton::width, &common::QuorButton::setWidth, width);
    animateX(*tween, button, x);
    return tween;
}

void stopTweens(const ButtonPtr& button)
{
    if (button) {
        Juggler::main().removeTweens(*button);
    }
}
} // namespace

void LowerNav::showPassButton(std::function<void()> callback)
{
    // A pass button that is shown or on its way in only has its callback replaced, so no second
    // animation starts.
    if (_passCallback) {
        _passCallback = std::move(callback);
        return;
    }
    if (_swapping || _passAnimating || !_slot) {
        retryLater([this, callback] { showPassButton(callback); });
        return;
    }
    _passAnimating = true;
    _passCallback = std::move(callback);
    startPassIn();
}

void LowerNav::startPassIn()
{
    const auto slot = *_slot;
    const auto button = slotButton();
    for (const auto& part : {leaderboardButton, mapButton, passButton}) {
        stopTweens(part);
    }
    auto shrink = widthTween(button, SLIDE_SECONDS, 0, slot.centre());
    shrink->setDelay(SWAP_DELAY_SECONDS);
    shrink->onComplete.add(*this, [this, slot] {
        // Both buttons are hidden, not just the one that shrank, so neither shows in the slot
        // while the pass button grows.
        for (const auto& part : {leaderboardButton, mapButton}) {
            if (part) {
                part->setVisible(false);
            }
        }
        if (!passButton) {
            _passAnimating = false;
            return;
        }
        passButton->setX(slot.centre());
        passButton->setWidth(0);
        passButton->setVisible(true);
        auto grow = widthTween(passButton, SLIDE_SECONDS, slot.width, slot.x);
        grow->onComplete.add(*this, [this] { _passAnimating = false; });
        Juggler::main().add(grow);
    });
    Juggler::main().add(shrink);
}

void LowerNav::hidePassButton()
{
    if (!_passCallback) {
        return;
    }
    if (_passAnimating) {
        // The pass button is still coming in: let it arrive, then send it away.
        retryLater([this] { hidePassButton(); });
        return;
    }
    // Cleared before the shrink starts, so a showPassButton call during it takes the retry path
    // instead of only replacing the callback of a button that is leaving.
    _passCallback = nullptr;
    _passAnimating = true;
    stopTweens(leaderboardButton);
    stopTweens(passButton);
    const auto slot = *_slot;
    auto shrink = widthTween(passButton, SLIDE_SECONDS, 0, slot.centre());
    shrink->onComplete.add(*this, [this] { growSlotButtonBack(); });
    Juggler::main().add(shrink);
}

void LowerNav::growSlotButtonBack()
{
    const auto slot = *_slot;
    passButton->setVisible(false);
    for (const auto& part : {leaderboardButton, mapButton}) {
        if (part) {
            part->setX(slot.centre());
            part->setWidth(0);
            part->setVisible(true);
        }
    }
    auto grow = widthTween(slotButton(), SLIDE_SECONDS, slot.width, slot.x);
    grow->onComplete.add(*this, [this] { _passAnimating = false; });
    Juggler::main().add(grow);
}

void LowerNav::showLeaderBoard(bool flag)
{
    if (!_mapEnabled || !leaderboardButton || !mapButton) {
        return;
    }
    if (_swapping || _passAnimating) {
        retryLater([this, flag] { showLeaderBoard(flag); });
        return;
    }
    _swapping = true;
    swapSlot(flag);
}

void LowerNav::swapSlot(bool showLeaderboard)
{
    const auto leaving = showLeaderboard ? mapButton : leaderboardButton;
    const auto coming = showLeaderboard ? leaderboardButton : mapButton;
    // Read before the outgoing tween shrinks the button, since the incoming one grows to this same
    // width.
    const double width = leaving->width();
    leaving->setTouchable(false);
    coming->setTouchable(true);
    coming->setWidth(showLeaderboard ? SWAP_SHRUNK_WIDTH : MAP_SHRUNK_WIDTH);
    auto out = create<Tween>(leaving, SLIDE_SECONDS);
    animateAlpha(*out, leaving, 0);
    animateProperty(*out, leaving, &common::QuorButton::width, &common::QuorButton::setWidth, SWAP_SHRUNK_WIDTH);
    auto in = create<Tween>(coming, SLIDE_SECONDS);
    in->setDelay(SWAP_DELAY_SECONDS);
    animateAlpha(*in, coming, 1);
    animateProperty(*in, coming, &common::QuorButton::width, &common::QuorButton::setWidth, width);
    // Both tweens last SLIDE_SECONDS, but this one starts SWAP_DELAY_SECONDS later, so its end
    // marks the end of the whole swap.
    in->onComplete.add(*this, [this] { _swapping = false; });
    Juggler::main().add(out);
    Juggler::main().add(in);
}

// A positive count starts the blinking afresh; otherwise the count drops by one. From 3 the button
// is selected, then the timed steps to 2, 1 and 0 leave it unselected, selected and unselected,
// and at 0 no further timer is set.
void LowerNav::blinkAchievementsButton(int blinkTimes, std::function<void()> onPressListener)
{
    _blinkCount = blinkTimes > 0 ? blinkTimes : _blinkCount - 1;
    if (_blinkCall) {
        _blinkCall->dispose();
        _blinkCall.reset();
    }
    if (_blinkCount > 0) {
        _blinkCall = core::DelayedCall::call(BLINK_SECONDS, bind([this] { blinkAchievementsButton(); }));
    }
    if (achievementsButton) {
        achievementsButton->setSelected(_blinkCount % 2 != 0);
        if (onPressListener) {
            achievementsButton->onRelease.add(std::move(onPressListener));
        }
    }
}

} // namespace quor::solitaire
