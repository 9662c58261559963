#pragma once

#include "engine/runtime/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace quor {
class Timer;
}

namespace quor::solitaire {

class MatchModel;

/// The one poller of the match list, games and chats. It asks for the list after waits of 0, 1,
/// 4, 9 ... seconds, starting again at 0 on every wake-up, and whenever a match's game or chat on
/// the server is newer than the device's it fetches that one item and asks again at once. At
/// most one of its requests is out at a time. It starts paused; tickle() does not wake a paused
/// poller, it only restarts the back-off and queues its callback for after the next list poll.
class RefreshMatchesCommand : public Object {
public:
    using Callback = std::function<void()>;
    /// A callback is known by its holder, so that asking twice with the same one queues it once.
    using SharedCallback = std::shared_ptr<const Callback>;

    /// The callback, when given and not queued yet, runs after the next completed list poll.
    void tickle(SharedCallback callMeWhenDone = {});
    bool paused() const { return _paused; }
    /// true stops the timer (a request out still completes); false polls at once.
    void setPaused(bool paused);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void startTimer();
    void getData();
    bool getMatchData(const std::shared_ptr<MatchModel>& match, bool ignoreIfCompleted = true);
    void onGetMatchesComplete();
    void onGetDataComplete();

    int _count = 1;
    std::shared_ptr<Timer> _timer;
    bool _waitingOnQuorvane = false;
    bool _paused = true;
    std::vector<SharedCallback> _tickleCallMe;
};

} // namespace quor::solitaire
