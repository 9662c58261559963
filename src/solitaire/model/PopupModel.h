#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::display {
class DisplayObject;
}

namespace quor::solitaire {

/// What one modal popup shows and does; the view root builds a generic popup from it. Button i
/// shows label i, looks like buttons[i] when there is one, calls callbacks[i] when it is set and
/// then closes the popup. The record holds widgets but never draws them, so it can be made
/// anywhere.
class PopupModel {
public:
    static constexpr const char* POPUP_PRIORITY_NORMAL = "popupPriorityNormal";
    static constexpr const char* POPUP_PRIORITY_HIGH = "popupPriorityHigh";
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::int32_t NEVER = -1;

    using Callback = std::function<void()>;
    using Widget = std::shared_ptr<display::DisplayObject>;

    std::optional<std::string> header;
    std::optional<std::string> message;
    std::vector<std::string> buttonLabels;
    /// Entries may be empty: that button only closes the popup.
    std::vector<Callback> callbacks;
    /// Seconds before the popup fades in.
    double delay = 0;
    /// POPUP_PRIORITY_HIGH puts it above every normal popup; anything else is normal.
    std::string priority = POPUP_PRIORITY_NORMAL;
    std::optional<std::string> subMessage;
    /// Gives the popup a close button.
    bool dismissable = false;
    /// After the close button, not after a button press.
    Callback onDismiss;
    Widget bottomImage;
    Widget mainImage;
    Widget icon;
    /// Red, green and blue in the low 24 bits.
    std::uint32_t headerColor = WHITE;
    /// A first-use step whose pointer shows at the icon until that step is complete.
    std::optional<std::string> iconTutorialId;
    bool showCoinTray = true;
    /// The index of the button that the popup presses by itself after a wait, or NEVER.
    std::int32_t autoClose = NEVER;
    std::vector<Widget> buttons;

    /// Labels and callbacks of different lengths log "PopupModel: bad button count"; the
    /// popup still has one button per label.
    PopupModel(std::optional<std::string> header, std::optional<std::string> message,
        std::vector<std::string> buttonLabels, std::vector<Callback> callbacks, double delay = 0);
    virtual ~PopupModel() = default;

    /// The callback of button i, or none (a missing entry counts as none).
    Callback callbackAt(std::size_t index) const;
};

} // namespace quor::solitaire
