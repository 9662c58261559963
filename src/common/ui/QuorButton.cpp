/*
 * Dresses a button from its record and makes it click. restyle() copies skins, icons, text formats
 * and measures from the record to the base Button; initialize() calls it once, and on a desktop
 * runtime each change of the record calls it again. A release runs click(), which plays the shared
 * sound and then dispatches the bound signals.
 */
#include "common/ui/QuorButton.h"

#include "common/assets/defs/ButtonDef.h"
#include "common/tool/ToolLabelRegistry.h"
#include "common/ui/ClickSound.h"
#include "core/utils/DeviceUtil.h"

namespace quor::common {

namespace {

/// The record's gap that stands for as large as the button allows.
constexpr double RecordInfiniteGap = -1;

using Kit = quor::ButtonState;
using Record = common::ButtonState;

// "rightBaseline" is treated as plain right, and any unknown or empty text gives left.
IconPosition iconPositionOf(const std::string& text)
{
    if (text == "right" || text == "rightBaseline") {
        return IconPosition::Right;
    }
    if (text == "top") {
        return IconPosition::Top;
    }
    if (text == "bottom") {
        return IconPosition::Bottom;
    }
    return IconPosition::Left;
}

// Unknown or empty text gives the centre.
HAlign horizontalAlignOf(const std::string& text)
{
    if (text == "left") {
        return HAlign::Left;
    }
    if (text == "right") {
        return HAlign::Right;
    }
    return HAlign::Center;
}

// Unknown or empty text gives the middle.
VAlign verticalAlignOf(const std::string& text)
{
    if (text == "top") {
        return VAlign::Top;
    }
    if (text == "bottom") {
        return VAlign::Bottom;
    }
    return VAlign::Middle;
}

} // namespace

// A null record is replaced by a default one, so the methods here read _record without a check.
QuorButton::QuorButton(std::shared_ptr<ButtonDef> record)
    : _record(record ? std::move(record) : std::make_shared<ButtonDef>())
{
}

std::string QuorButton::id() const
{
    return _record->id;
}

void QuorButton::onCreate()
{
    Button::onCreate();
    loadSound();
    // First of the release listeners: the click sounds before anything a caller adds later runs.
    _clickHandler = onRelease.add(bind([this] { click(); }));
}

void QuorButton::loadSound()
{
    ClickSound::load();
}

void QuorButton::bindToSignal(const std::shared_ptr<Signal<>>& signal)
{
    if (signal) {
        // The list does not keep the signal alive; click() skips one that has gone. A signal bound
        // twice is dispatched twice.
        _boundSignals.push_back(signal);
    }
}

void QuorButton::setIconPositionOverride(std::optional<std::string> position)
{
    // Stored as well as applied, since restyle() sets the position again and would otherwise
    // return to the record's. An empty optional gives the record's position back.
    _iconPositionOverride = std::move(position);
    setIconPosition(iconPositionOf(_iconPositionOverride.value_or(_record->iconPosition)));
}

void QuorButton::click()
{
    // The result is ignored: the signals go out even when the sound is off or has not arrived.
    ClickSound::play();
    // A listener may dispose the button, and with it the list.
    const auto signals = _boundSignals;
    for (const auto& bound : signals) {
        // The locked pointer keeps the signal alive while its listeners run.
        if (const auto signal = bound.lock()) {
            signal->dispatch();
        }
    }
}

void QuorButton::initialize()
{
    // A default label that is missing or of another type leaves the label control as it was.
    if (const auto label = std::dynamic_pointer_cast<Label>(_record->getDefaultLabel())) {
        setLabelControl(label);
    }
    Button::initialize();
    // Elsewhere the record is read once and its later changes are not followed. _registered tells
    // onDispose whether there is a registration to undo.
    if (core::DeviceUtil::isDesktopRuntime()) {
        _recordChange = _record->onChange.add(bind([this] { restyle(); }));
        ToolLabelRegistry::registerWidget(id(), self<QuorButton>(), _record);
        _registered = true;
    }
    restyle();
}

void QuorButton::restyle()
{
    const auto& record = *_record;
    restyleSkins();
    restyleIcons();
    restyleFormats();
    setIconPosition(iconPositionOf(_iconPositionOverride.value_or(record.iconPosition)));
    setPadding(record.paddingTop, record.paddingRight, record.paddingBottom, record.paddingLeft);
    // Only exactly -1 turns into InfiniteGap; a gap of 8 stays 8.
    setGap(record.gap == RecordInfiniteGap ? InfiniteGap : record.gap);
    setMinWidth(record.minWidth);
    setMinHeight(record.minHeight);
    setMinTouchSize(record.minTouchWidth, record.minTouchHeight);
    setHorizontalAlign(horizontalAlignOf(record.horizontalAlign));
    setVerticalAlign(verticalAlignOf(record.verticalAlign));
    setAlpha(record.alpha);
}

void QuorButton::restyleSkins()
{
    const auto& record = *_record;
    setDefaultSkin(record.getSkin(Record::Default));
    setSkin(Kit::Up, record.getSkin(Record::Up));
    const auto down = record.getSkin(Record::Down);
    setSkin(Kit::Down, down);
    setSkin(Kit::Disabled, record.getSkin(Record::Disabled));
    // Without a selected look of its own, a selected button shows its down skin: one object, two states.
    const auto defaultSelected = record.getSkin(Record::DefaultSelected);
    setDefaultSelectedSkin(defaultSelected ? defaultSelected : down);
    const auto selectedUp = record.getSkin(Record::SelectedUp);
    setSkin(Kit::Up, selectedUp, true);
    auto selectedDown = record.getSkin(Record::SelectedDown);
    // With a selected up skin but no selected down skin, a pressed selected button shows the plain
    // down skin. With neither, the state is set to null.
    if (!selectedDown && selectedUp) {
        selectedDown = record.getSkin(Record::Down);
    }
    setSkin(Kit::Down, selectedDown, true);
}

void QuorButton::restyleIcons()
{
    const auto& record = *_record;
    // A default icon already set stays when the record has none. The icons below have no such
    // exception: a missing one overwrites what was there.
    if (auto icon = record.getIcon(Record::Default); icon || !defaultIcon()) {
        setDefaultIcon(std::move(icon));
    }
    setIcon(Kit::Up, record.getIcon(Record::Up));
    setIcon(Kit::Down, record.getIcon(Record::Down));
    setIcon(Kit::Disabled, record.getIcon(Record::Disabled));
    setDefaultSelectedIcon(record.getIcon(Record::DefaultSelected));
    setIcon(Kit::Up, record.getIcon(Record::SelectedUp), true);
    setIcon(Kit::Down, record.getIcon(Record::SelectedDown), true);
}

void QuorButton::restyleFormats()
{
    const auto& record = *_record;
    // Each state is written on every restyle, so a format taken out of the record does not linger
    // on the button.
    setDefaultFormat(record.getTextFormat(Record::Default));
    setFormat(Kit::Up, record.getTextFormat(Record::Up));
    setFormat(Kit::Down, record.getTextFormat(Record::Down));
    setFormat(Kit::Disabled, record.getTextFormat(Record::Disabled));
    setDefaultSelectedFormat(record.getTextFormat(Record::DefaultSelected));
    setFormat(Kit::Up, record.getTextFormat(Record::SelectedUp), true);
    setFormat(Kit::Down, record.getTextFormat(Record::SelectedDown), true);
}

void QuorButton::draw()
{
    Button::draw();
    // Hands this draw's flags to the parent, so that a containing control is marked for the same
    // changes; a parent of another type is left alone.
    if (const auto control = std::dynamic_pointer_cast<Control>(parent())) {
        control->invalidate(drawingFlags());
    }
}

void QuorButton::onDispose()
{
    _clickHandler.disconnect();
    _recordChange.disconnect();
    // False when initialize() never ran or the runtime is not a desktop one.
    if (_registered) {
        ToolLabelRegistry::unregisterWidget(id(), *this, _record);
    }
    Button::onDispose();
    _boundSignals.clear();
}

} // namespace quor::common
