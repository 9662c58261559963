#pragma once

#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"
#include "native/notifications/LocalNotification.h"

#include <memory>

namespace quor::native {

/// The small notice of a notification that has come due, at the top of the window in the
/// game's look: the title, the body and the count. The whole notice takes taps; its owner
/// listens to onTap (of the item) and takes it away.
class NotificationNotice : public OverlayRect {
public:
    static constexpr double Margin = 8;
    static constexpr double Width = 304;
    /// The least height; a long body makes it taller.
    static constexpr double Height = 58;

    explicit NotificationNotice(LocalNotification notification);

    const LocalNotification& notification() const { return _notification; }

protected:
    void onCreate() override;

private:
    static std::shared_ptr<OverlayText> makeText(const std::string& text, double size, std::uint32_t colour, double y);

    LocalNotification _notification;
};

} // namespace quor::native
