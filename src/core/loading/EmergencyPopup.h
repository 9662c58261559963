#pragma once

#include "engine/overlay/OverlayItem.h"

#include <functional>
#include <memory>
#include <string>

namespace quor {
class OverlayRect;
class OverlayText;
} // namespace quor

namespace quor::core {

/// A full-screen notice with one message, for when the normal popups cannot be shown: before the
/// interface exists, or to demand an update. It adds itself to its parent when made. A dismissable
/// notice goes away on the first tap anywhere and calls onDismiss once; any other stays until the
/// game ends. Either way it keeps touches from what lies below.
class EmergencyPopup : public OverlayItem {
public:
    static constexpr double FontSize = 20;

    EmergencyPopup(std::shared_ptr<OverlayItem> parent, std::string message, bool dismissable = true,
        std::function<void()> onDismiss = {});

    const std::string& message() const { return _message; }

protected:
    void onCreate() override;

private:
    void dismiss();

    std::weak_ptr<OverlayItem> _parent;
    std::string _message;
    bool _dismissable;
    std::function<void()> _onDismiss;
    std::shared_ptr<OverlayRect> _backdrop;
    std::shared_ptr<OverlayText> _text;
    Connection _tap;
};

} // namespace quor::core
