/*
 * Builds a control from a transparent blink layer with an unseen button above it that catches
 * taps. Initialisation creates the children, each draw stretches or centres them for the current
 * size, and an accepted tap runs a blink, prompts the match refresh and then tells the listeners.
 * The blink is two tweens in a row, and _blink holds whichever is current so that a new tap or
 * disposal can end it.
 */
#include "solitaire/view/game/table/InputBlocker.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "engine/display/Quad.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire {

namespace {
constexpr const char* BUTTON_STYLE = "default";
constexpr const char* LABEL_STYLE = "aclonica_14_white";
constexpr std::uint32_t FLASH_COLOUR = 0xFFFFFF;
constexpr double HALF = 0.5;
} // namespace

void InputBlocker::registerClass()
{
    common::ComponentRegistry::add<InputBlocker>(NAME);
}

void InputBlocker::initialize()
{
    Control::initialize();
    _blinkLayer = create<display::Sprite>();
    _blinkLayer->setAlpha(0);
    _flash = create<display::Quad>(1, 1, FLASH_COLOUR);
    _blinkLayer->addChild(_flash);
    _label = common::AssetManager::getLabel(LABEL_STYLE);
    if (_label) {
        _blinkLayer->addChild(_label);
    }
    addChild(_blinkLayer);
    _button = common::AssetManager::getButton(BUTTON_STYLE);
    if (_button) {
        _button->setAlpha(0);
        _tap = _button->onRelease.add(*this, [this] { button_onRelease(); });
        addChild(_button);
    }
}

void InputBlocker::draw()
{
    Control::draw();
    const double width = actualWidth();
    const double height = actualHeight();
    if (_button) {
        _button->setSize(width, height);
    }
    if (_flash) {
        _flash->setWidth(width);
        _flash->setHeight(height);
    }
    if (_label) {
        // Validated first, so that the size used for centring is up to date: a label 100 wide in a
        // control 800 wide goes to x = 350.
        _label->validate();
        _label->setX((width - _label->width()) * HALF);
        _label->setY((height - _label->height()) * HALF);
    }
}

void InputBlocker::button_onRelease()
{
    // Without a game the tap is ignored, just as on the player's own turn.
    if (!gameModel || gameModel->isMyTurn()) {
        return;
    }
    startBlink();
    SolitaireCommandsService::refreshMatchesCommand().tickle();
    onRelease.dispatch();
}

void InputBlocker::startBlink()
{
    if (_blink) {
        // _blink is emptied before finish(): should finishing run the fade-in's handler, it finds
        // that its tween is no longer current and starts no fade-out.
        auto running = std::move(_blink);
        _blink.reset();
        running->finish();
        // A blink completed early ends where it would have ended: unlit.
        if (_blinkLayer) {
            _blinkLayer->setAlpha(0);
        }
    }
    if (!_blinkLayer) {
        return;
    }
    auto in = create<Tween>(_blinkLayer, BLINK_IN_SECONDS);
    animateAlpha(*in, _blinkLayer, BLINK_ALPHA);
    // The handler belongs to the tween, so a strong capture would make the tween keep itself
    // alive.
    std::weak_ptr<Tween> weakIn = in;
    in->onComplete.add(*this, [this, weakIn] {
        if (_blink != weakIn.lock()) {
            return;
        }
        auto out = create<Tween>(_blinkLayer, BLINK_OUT_SECONDS);
        animateAlpha(*out, _blinkLayer, 0);
        std::weak_ptr<Tween> weakOut = out;
        out->onComplete.add(*this, [this, weakOut] {
            if (_blink == weakOut.lock()) {
                _blink.reset();
            }
        });
        // The fade-out takes over _blink, so isBlinking() stays true across both tweens, 0.1 + 0.4
        // seconds.
        _blink = out;
        Juggler::main().add(out);
    });
    _blink = in;
    Juggler::main().add(in);
}

void InputBlocker::onDispose()
{
    _tap.disconnect();
    if (_blink) {
        Juggler::main().remove(*_blink);
        _blink.reset();
    }
    Control::onDispose();
}

} // namespace quor::solitaire
