/*
 * Listens for key presses on the stage while the watched control is on it, and turns them into
 * selecting, moving and measuring that control's children. Creation hooks the control's stage
 * events, arriving connects the keys and puts the text field on the shared layer, and leaving
 * undoes both. Each handled key changes the selection, the position or the visibility first, and
 * the text is then rebuilt from the child's current state. The control and the layer are held
 * weakly, so either may vanish while the helper lives.
 */
#include "common/tool/PositionHelper.h"

#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Stage.h"
#include "engine/serial/Value.h"

namespace quor::common {

namespace {

constexpr double HALF = 0.5;
constexpr double FONT_SIZE = 12;
constexpr std::uint32_t TEXT_COLOUR = 0xFF00FF;
constexpr std::string_view HELP = "Move ARROWS + SHIFT, P,N to select Q to Quit";

std::weak_ptr<OverlayItem>& layerSlot()
{
    // Holding the layer weakly means this static does not keep the overlay alive; once the layer
    // is gone, arriving simply adds the text nowhere.
    static std::weak_ptr<OverlayItem> layer;
    return layer;
}

bool isKey(std::uint32_t key, char letter)
{
    constexpr std::uint32_t CASE_BIT = 0x20;
    // Setting the case bit folds capitals onto small letters, so the letter passed in must be
    // lower case: 'Q' is 0x51, and 0x51 | 0x20 gives 0x71, 'q'.
    return (key | CASE_BIT) == static_cast<std::uint32_t>(letter);
}

std::string number(double value)
{
    return serial::numberToText(value);
}

} // namespace

PositionHelper::PositionHelper(std::shared_ptr<display::DisplayObjectContainer> control, std::string excludes)
    : _control(control), _excludes(std::move(excludes))
{
}

void PositionHelper::setLayer(const std::shared_ptr<OverlayItem>& layer)
{
    layerSlot() = layer;
}

void PositionHelper::onCreate()
{
    Object::onCreate();
    auto control = _control.lock();
    if (!control || !core::DeviceUtil::isDesktopRuntime()) {
        return;
    }
    _text = create<OverlayText>(std::string(), FONT_SIZE, TEXT_COLOUR);
    _text->setVisible(false);
    control->addEventListener(display::Event::AddedToStage, *this, [this](display::Event&) { arrive(); });
    control->addEventListener(display::Event::RemovedFromStage, *this, [this](display::Event&) { leave(); });
    // A control already on the stage will not announce its arrival now, so it is handled at once.
    if (control->onStage()) {
        arrive();
    }
}

void PositionHelper::onDispose()
{
    // Disconnects the keys before the text is disposed, because the key handler writes to the
    // text. The text is null when creation returned early, hence the checks here and in leave.
    leave();
    if (_text) {
        _text->dispose();
    }
    Object::onDispose();
}

std::shared_ptr<display::DisplayObject> PositionHelper::selected() const
{
    auto control = _control.lock();
    return control ? control->getChildAt(_selected) : nullptr;
}

void PositionHelper::arrive()
{
    auto control = _control.lock();
    auto stage = control ? control->stage() : nullptr;
    // A live key connection means the arrival was already handled; connecting again would make one
    // press act twice.
    if (!stage || _keys.connected()) {
        return;
    }
    _text->setSize(stage->stageWidth(), stage->stageHeight());
    if (auto layer = layerSlot().lock()) {
        layer->addChild(_text);
    }
    _keys = stage->on<display::KeyboardEvent>(
        display::Event::KeyDown, bind([this](display::KeyboardEvent& event) { handleKey(event); }));
}

void PositionHelper::leave()
{
    _keys.disconnect();
    if (_text) {
        _text->removeFromParent();
    }
}

void PositionHelper::handleKey(const display::KeyboardEvent& event)
{
    const auto key = event.key();
    const double step = event.shift() ? COARSE_STEP : FINE_STEP;
    // Q is tested before the hidden check because it is the only key that must work while the
    // overlay is hidden.
    if (isKey(key, 'q')) {
        toggle();
    } else if (!_shown) {
        return;
    } else if (isKey(key, 'n')) {
        select(-1);
    } else if (isKey(key, 'p')) {
        select(1);
    } else if (key == Key::Left) {
        move(-step, 0);
    } else if (key == Key::Right) {
        move(step, 0);
    } else if (key == Key::Up) {
        move(0, -step);
    } else if (key == Key::Down) {
        move(0, step);
    }
    // Tested again since Q may just have hidden the overlay. Any other key pressed while it is
    // shown refreshes the figures too.
    if (_shown) {
        describe();
    }
}

void PositionHelper::toggle()
{
    _shown = !_shown;
    _text->setVisible(_shown);
    // Only the first showing resets the selection; later ones keep the child chosen before.
    if (_shown && !_everShown) {
        _everShown = true;
        _selected = 0;
    }
}

void PositionHelper::select(int step)
{
    auto control = _control.lock();
    const int count = control ? control->numChildren() : 0;
    if (count == 0) {
        return;
    }
    int index = _selected;
    // At most one round, so that a control whose children are all excluded cannot hang the key.
    for (int tries = 0; tries < count; ++tries) {
        // The added count keeps the index in range when stepping below zero, as % keeps the sign
        // in C++: with 3 children, going from 0 by -1 gives (-1 + 3) % 3 = 2.
        index = ((index + step) % count + count) % count;
        if (!excluded(*control->getChildAt(index))) {
            _selected = index;
            return;
        }
    }
}

bool PositionHelper::excluded(const display::DisplayObject& child) const
{
    return !_excludes.empty() && child.name().find(_excludes) != std::string::npos;
}

void PositionHelper::move(double dx, double dy)
{
    if (auto child = selected()) {
        child->setPosition(child->x() + dx, child->y() + dy);
    }
}

void PositionHelper::describe()
{
    const double screenWidth = core::AppUtil::fullSizeWidth();
    const double screenHeight = core::AppUtil::fullSizeHeight();
    std::string text = "\nScreen Width: " + number(screenWidth) + "\nScreen Height: " + number(screenHeight);
    if (auto child = selected()) {
        const auto x = child->x();
        const auto y = child->y();
        text += "\nChild: " + child->name();
        // On a screen 1000 wide, a child at x 300 reads xLeft 700 and xCenter -200; negative
        // centre values lie left of the middle.
        text += "\nx: " + number(x) + "\nxLeft: " + number(screenWidth - x)
            + "\nxCenter: " + number(x - screenWidth * HALF);
        text += "\ny: " + number(y) + "\nyBottom: " + number(screenHeight - y)
            + "\nyCenter: " + number(y - screenHeight * HALF);
    }
    text += "\n\n";
    text += HELP;
    _text->setText(std::move(text));
}

} // namespace quor::common
