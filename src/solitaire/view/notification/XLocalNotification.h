#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObjectContainer;
class Sprite;
} // namespace quor::display
namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

/// The banner that slides in at the top of the game to show short texts one after another: pushes
/// that arrive while the game runs, rewards that are ready, settings changes. Its picture, icon and
/// label come from the layout record of its class. One lives, hidden between texts, from the first
/// text to the end of the run, on top of the view root. While a text shows, the lives and coin
/// counters give up their always-visible hold so that neither stays pinned over it.
class XLocalNotification : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.notification::XLocalNotification";
    static constexpr double kFirstDelaySeconds = 0.1;
    static constexpr double kHiddenAlpha = 0.1;
    static constexpr int kAlwaysVisibleCounts = 10;

    /// Adds a count (negative: takes it) to the always-visible hold of the lives and coin counters.
    using CounterHold = std::function<void(int counts)>;

    std::shared_ptr<common::QuorAtlasImage> background;
    std::shared_ptr<common::QuorAtlasImage> icon;
    std::shared_ptr<common::QuorLabel> label;
    std::shared_ptr<display::Sprite> container;
    std::int32_t scrollVal = -32;
    double scrollDuration = 1.3;
    double stayDuration = 2;

    QUOR_FIELDS(
        XLocalNotification, (common::QuorComponent), (background, icon, label, scrollVal, scrollDuration, stayDuration))

    XLocalNotification();

    /// Makes the class known to the component registry under NAME.
    static void registerClass();
    /// Queues a text for the banner, making the banner on the first call.
    static void createXLocalNotification(const std::string& text);
    static std::shared_ptr<XLocalNotification> instance();
    /// Where the banner lives, and the counters' hold; the application sets both at start-up.
    static void setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root);
    static void setCounterHold(CounterHold hold);
    /// Drops the one banner, for a new run of the interface.
    static void reset();

    const std::deque<std::string>& queue() const { return _queue; }
    bool busy() const { return !_queue.empty(); }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void onDispose() override;

private:
    void enqueue(const std::string& text);
    void showNext();
    void endText();
    static void hold(int counts);

    std::deque<std::string> _queue;
    std::shared_ptr<core::DelayedCall> _firstDelay;
};

} // namespace quor::solitaire
