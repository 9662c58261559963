#include "native/notifications/LocalNotifications.h"

#include "engine/io/Paths.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "native/notifications/NotificationNotice.h"

#include <algorithm>

namespace quor::native {
namespace {

template <class List> auto findCode(List& list, std::int32_t code)
{
    return std::find_if(list.begin(), list.end(), [code](const LocalNotification& n) { return n.code == code; });
}

} // namespace

std::filesystem::path LocalNotifications::defaultFile()
{
    return io::Paths::data() / FileName;
}

LocalNotifications::LocalNotifications(std::filesystem::path file)
    : _file(std::move(file)), _baseTitle(Runtime::instance().options().title)
{
}

void LocalNotifications::onCreate()
{
    _scheduled = _file.load(MaxScheduled);
    _timer = create<Timer>(CheckIntervalMs);
    _timer->onTimer.add(*this, bind([this] { showDue(); }));
    _timer->start();
}

void LocalNotifications::onDispose()
{
    _timer->dispose();
    dropNotice();
    onShown.removeAll();
    onSelected.removeAll();
}

bool LocalNotifications::fits(const LocalNotification& n)
{
    const auto longest = std::max({n.tickerText.size(), n.title.size(), n.body.size(), n.data.value_or("").size()});
    return longest <= MaxTextBytes;
}

bool LocalNotifications::schedule(LocalNotification notification)
{
    if (!fits(notification)) {
        return false;
    }
    const auto same = findCode(_scheduled, notification.code);
    if (same == _scheduled.end() && _scheduled.size() >= MaxScheduled) {
        return false;
    }
    const auto before = _scheduled;
    if (same != _scheduled.end()) {
        *same = std::move(notification);
    } else {
        _scheduled.push_back(std::move(notification));
    }
    if (!_file.save(_scheduled)) {
        _scheduled = before;
        return false;
    }
    return true;
}

void LocalNotifications::cancel(std::int32_t code)
{
    if (const auto found = findCode(_scheduled, code); found != _scheduled.end()) {
        _scheduled.erase(found);
        save();
    }
    if (const auto found = findCode(_shown, code); found != _shown.end()) {
        _shown.erase(found);
        refreshNotice();
    }
}

void LocalNotifications::setIconNumber(std::int32_t number)
{
    _iconNumber = number;
    refreshTitle();
}

void LocalNotifications::setOverlay(const std::shared_ptr<Overlay>& overlay)
{
    dropNotice();
    _overlay = overlay;
    refreshNotice();
}

void LocalNotifications::showDue()
{
    const auto now = Clock::wallMs();
    std::vector<LocalNotification> due;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->dueWallMs > now) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = _scheduled.erase(it);
    }
    if (due.empty()) {
        return;
    }
    save();
    for (const auto& n : due) {
        _shown.push_back(n);
    }
    // The tray keeps as many as the schedule does; the oldest unread ones go first.
    if (_shown.size() > MaxScheduled) {
        _shown.erase(_shown.begin(), _shown.end() - static_cast<std::ptrdiff_t>(MaxScheduled));
    }
    refreshNotice();
    for (const auto& n : due) {
        onShown.dispatch(n);
    }
}

void LocalNotifications::select(std::int32_t code)
{
    const auto found = findCode(_shown, code);
    if (found == _shown.end()) {
        return;
    }
    const auto selected = *found;
    _shown.erase(found);
    refreshNotice();
    onSelected.dispatch(selected);
}

void LocalNotifications::save()
{
    _file.save(_scheduled);
}

void LocalNotifications::refreshNotice()
{
    const auto overlay = _overlay.lock();
    const bool current = _notice && !_shown.empty() && _notice->notification() == _shown.back();
    if (current) {
        return;
    }
    dropNotice();
    if (!overlay || _shown.empty()) {
        return;
    }
    _notice = create<NotificationNotice>(_shown.back());
    const auto code = _shown.back().code;
    _notice->onTap.add(*this, bind([this, code] { select(code); }));
    overlay->root()->addChild(_notice);
}

void LocalNotifications::dropNotice()
{
    if (!_notice) {
        return;
    }
    _notice->removeFromParent();
    _notice->dispose();
    _notice.reset();
}

void LocalNotifications::refreshTitle()
{
    if (_iconNumber == 0) {
        Runtime::instance().setTitle(_baseTitle);
        return;
    }
    Runtime::instance().setTitle(_baseTitle + " (" + std::to_string(_iconNumber) + ")");
}

} // namespace quor::native
