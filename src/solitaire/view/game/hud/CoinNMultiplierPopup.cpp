/*
 * Fills the fixed captions once, keeps the amounts right-aligned on each draw, and lets a timer
 * swap three backdrops in place. initialize() starts the timer, each tick runs blink(), and
 * onDispose() takes the timer down before the base class goes. Skin parts may be absent, so they
 * are checked for null before use.
 */
#include "solitaire/view/game/hud/CoinNMultiplierPopup.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "engine/runtime/Timer.h"
#include "engine/serial/Value.h"

namespace quor::solitaire {

namespace {

/// A missing constant reads 0.
double constantOf(const char* id)
{
    return serial::toInt32(serial::textToNumber(common::AssetManager::getConstant(id)));
}

} // namespace

void CoinNMultiplierPopup::registerClass()
{
    common::ComponentRegistry::add<CoinNMultiplierPopup>(NAME);
}

void CoinNMultiplierPopup::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("popupSpriteBg")
        .skinnable("popupSpriteBg2")
        .skinnable("popupSpriteBg3")
        .skinnable("popupCoinsEarnedAmount")
        .skinnable("popupMultiplier")
        .skinnable("popupTotalLabel")
        .skinnable("popupTotalAmount")
        .skinnable("popupYourCoinsLabel")
        .skinnable("popupYourCoinsAmount")
        .skinnable("popupNextButton")
        .exposed("blinkRate");
}

void CoinNMultiplierPopup::initialize()
{
    common::QuorComponent::initialize();
    if (popupTotalLabel) {
        popupTotalLabel->setText(common::Localization::getString(TOTAL_KEY));
    }
    if (popupYourCoinsLabel) {
        popupYourCoinsLabel->setText(common::Localization::getString(BANK_KEY));
    }
    // Matches the starting _backdropIndex of 0: with the later two hidden, the first tick has only
    // the first backdrop to hide.
    for (const auto& backdrop : {popupSpriteBg2, popupSpriteBg3}) {
        if (backdrop) {
            backdrop->setVisible(false);
        }
    }
    // blinkRate is handed over here and nowhere else, so it must be set before initialize() runs.
    _blinkTimer = create<Timer>(blinkRate);
    _blinkTimer->onTimer.add(*this, [this] { blink(); });
    _blinkTimer->start();
}

// The index steps 0, 1, 2, 0. It advances past a missing backdrop too, so that tick shows nothing
// and the rhythm stays the same.
void CoinNMultiplierPopup::blink()
{
    const std::array<common::QuorAtlasImage*, BACKDROP_COUNT> backdrops
        = {popupSpriteBg.get(), popupSpriteBg2.get(), popupSpriteBg3.get()};
    if (auto* shown = backdrops[static_cast<std::size_t>(_backdropIndex)]) {
        shown->setVisible(false);
    }
    _backdropIndex = (_backdropIndex + 1) % BACKDROP_COUNT;
    if (auto* next = backdrops[static_cast<std::size_t>(_backdropIndex)]) {
        next->setVisible(true);
    }
}

void CoinNMultiplierPopup::draw()
{
    common::QuorComponent::draw();
    rightJustifyLabels();
}

void CoinNMultiplierPopup::rightJustifyLabels()
{
    // The amounts share one right edge, measured back from the first backdrop's width; the earned
    // points have an edge of their own.
    const double amountsRight = (popupSpriteBg ? popupSpriteBg->width() : 0) - constantOf(PAD_RIGHT_CONSTANT);
    placeRight(popupCoinsEarnedAmount.get(), constantOf(EARNED_RIGHT_CONSTANT));
    placeRight(popupMultiplier.get(), amountsRight);
    placeRight(popupTotalAmount.get(), amountsRight);
    placeRight(popupYourCoinsAmount.get(), amountsRight);
}

void CoinNMultiplierPopup::placeRight(common::QuorLabel* label, double right)
{
    if (label == nullptr) {
        return;
    }
    // A new text is measured only once it is drawn.
    label->validate();
    // With a right edge of 190 and a label 60 wide, x becomes 130.
    label->setX(right - label->width());
}

void CoinNMultiplierPopup::onDispose()
{
    if (_blinkTimer) {
        // Stopped and unhooked before release, so no tick can reach blink() during teardown, even
        // if the timer is still held elsewhere.
        _blinkTimer->stop();
        _blinkTimer->onTimer.removeAll();
        _blinkTimer.reset();
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
