#pragma once

#include "engine/controls/ButtonLayout.h"
#include "engine/controls/Control.h"
#include "engine/controls/Label.h"
#include "engine/runtime/Signal.h"

#include <array>
#include <limits>
#include <memory>
#include <optional>

namespace quor {

enum class ButtonState { Up, Down, Hover, Disabled };

/// A control that triggers when a touch that began on it ends over it, unless a scroller around it
/// took the touch over by dragging. Its look per state comes from display objects: a skin behind,
/// an icon and a label; a state without its own falls back to the default one (and a selected state
/// to the default selected one, then to the unselected). Skins stretch to the button's size; the
/// button measures to its up skin or to its content and paddings, whichever is larger.
/// A toggle button flips its selection on every trigger. The touch area is the button, grown to the
/// minimum touch size around its centre.
class Button : public Control {
public:
    /// A gap that puts icon and label at opposite edges of the button.
    static constexpr double InfiniteGap = std::numeric_limits<double>::infinity();

    /// A touch began on the button; it ended over it; then triggered, with the selection flipped first
    /// for a toggle. Listeners may dispose the button.
    Signal<> onPress;
    Signal<> onRelease;
    Signal<> onTriggered;
    /// The selection changed.
    Signal<> onChange;

    ButtonState state() const { return _state; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    bool isToggle() const { return _toggle; }
    void setToggle(bool toggle) { _toggle = toggle; }

    void setDefaultSkin(std::shared_ptr<display::DisplayObject> skin);
    void setDefaultSelectedSkin(std::shared_ptr<display::DisplayObject> skin);
    void setSkin(ButtonState state, std::shared_ptr<display::DisplayObject> skin, bool selected = false);
    void setDefaultIcon(std::shared_ptr<display::DisplayObject> icon);
    void setDefaultSelectedIcon(std::shared_ptr<display::DisplayObject> icon);
    void setIcon(ButtonState state, std::shared_ptr<display::DisplayObject> icon, bool selected = false);
    std::shared_ptr<display::DisplayObject> defaultIcon() const { return _defaultIcon[0]; }
    /// What shows now.
    std::shared_ptr<display::DisplayObject> currentSkin() const { return _currentSkin; }
    std::shared_ptr<display::DisplayObject> currentIcon() const { return _currentIcon; }

    const std::string& label() const { return _labelText; }
    void setLabel(std::string text);
    /// The label control; made in initialisation unless one was given before.
    const std::shared_ptr<Label>& labelControl() const { return _label; }
    void setLabelControl(std::shared_ptr<Label> label);
    void setFont(std::shared_ptr<BitmapFont> font);
    void setDefaultFormat(std::optional<TextFormat> format);
    void setDefaultSelectedFormat(std::optional<TextFormat> format);
    void setFormat(ButtonState state, std::optional<TextFormat> format, bool selected = false);

    void setPadding(double top, double right, double bottom, double left);
    void setGap(double gap);
    void setIconPosition(IconPosition position);
    void setHorizontalAlign(HAlign align);
    void setVerticalAlign(VAlign align);
    void setMinTouchSize(double width, double height);

    void setEnabled(bool enabled) override;
    std::shared_ptr<display::DisplayObject> hitTest(const display::Point& local) override;

protected:
    void onCreate() override;
    void onDispose() override;
    void initialize() override;
    void draw() override;

private:
    /// Every look setter: store the value, lay the button out again.
    template <class T, class V> void setStyle(T& field, V&& value)
    {
        field = std::forward<V>(value);
        invalidate(Invalidation::Styles);
    }

    using Slot = std::shared_ptr<display::DisplayObject>;
    /// Index 0 is the default, then one per state.
    using Slots = std::array<Slot, 5>;

    void handleTouch(display::Event& event);
    void changeState(ButtonState state);
    Slot pick(const Slots& normal, const Slots& selected) const;
    const std::optional<TextFormat>* pickFormat() const;
    void show(Slot& current, const Slot& wanted, int index);
    void setSlot(Slots& slots, int index, Slot object);
    bool held(const Slot& object) const;
    void layoutContent();

    ButtonState _state = ButtonState::Up;
    bool _selected = false;
    bool _toggle = false;
    std::optional<int> _touchId;
    Slots _skins;
    Slots _selectedSkins;
    Slots _defaultIcon;
    Slots _selectedIcons;
    Slot _currentSkin;
    Slot _currentIcon;
    std::array<std::optional<TextFormat>, 5> _formats;
    std::array<std::optional<TextFormat>, 5> _selectedFormats;
    std::shared_ptr<BitmapFont> _font;
    std::shared_ptr<Label> _label;
    std::optional<TextFormat> _labelOwnFormat;
    std::string _labelText;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _gap = 0;
    IconPosition _iconPosition = IconPosition::Left;
    HAlign _horizontalAlign = HAlign::Center;
    VAlign _verticalAlign = VAlign::Middle;
    double _minTouchWidth = 0;
    double _minTouchHeight = 0;
};

} // namespace quor
