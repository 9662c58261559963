#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/Timer.h"
#include "native/notifications/LocalNotification.h"
#include "native/notifications/NotificationFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quor {
class Overlay;
}

namespace quor::native {

class NotificationNotice;

/// The device's local notifications on this machine. Scheduled ones are kept in a file of the
/// profile and come due on the wall clock, also when they fell due while the game was closed;
/// a due one is shown as a notice on the overlay until the player taps it (selected) or it is
/// cancelled. The icon number is written into the window's title.
///
/// Make it with create<LocalNotifications>(file). onShown and onSelected fire between frames,
/// from the runtime's timers; a listener may cancel or schedule from inside them.
class LocalNotifications : public Object {
public:
    static constexpr std::size_t MaxScheduled = 64;
    static constexpr std::size_t MaxTextBytes = 4096;
    static constexpr double CheckIntervalMs = 250;
    static constexpr const char* FileName = "notifications.json";

    /// The file of the present profile.
    static std::filesystem::path defaultFile();

    explicit LocalNotifications(std::filesystem::path file);

    /// Replaces a scheduled one of the same code. False, scheduling nothing, when too many are
    /// scheduled already, a text is longer than MaxTextBytes or the file cannot be written.
    bool schedule(LocalNotification notification);
    /// Takes the notification of that code off the schedule, or its notice off the screen.
    void cancel(std::int32_t code);
    const std::vector<LocalNotification>& scheduled() const { return _scheduled; }
    /// Shown and not yet selected or cancelled, oldest first.
    const std::vector<LocalNotification>& shown() const { return _shown; }

    void setIconNumber(std::int32_t number);
    std::int32_t iconNumber() const { return _iconNumber; }

    /// Where due notices are drawn; without one they are only announced.
    void setOverlay(const std::shared_ptr<Overlay>& overlay);
    /// The notice on screen, if any.
    std::shared_ptr<NotificationNotice> notice() const { return _notice; }

    /// Shows whatever is due by the wall clock now. The timer calls it; so may a test.
    void showDue();
    /// As a tap on a shown notification's notice.
    void select(std::int32_t code);

    Signal<const LocalNotification&> onShown;
    Signal<const LocalNotification&> onSelected;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static bool fits(const LocalNotification& notification);
    void save();
    void refreshNotice();
    void dropNotice();
    void refreshTitle();

    NotificationFile _file;
    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _shown;
    std::int32_t _iconNumber = 0;
    std::string _baseTitle;
    std::shared_ptr<Timer> _timer;
    std::weak_ptr<Overlay> _overlay;
    std::shared_ptr<NotificationNotice> _notice;
};

} // namespace quor::native
