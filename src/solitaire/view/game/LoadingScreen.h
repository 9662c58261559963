#pragma once

#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/runtime/Signal.h"

#include <cstddef>
#include <memory>

namespace quor {
class Timer;
}
namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

/// The screen "loading", between a chosen match and its table: it cycles a loading text and waits
/// until the device holds the server's newest record of the current game, waking the match
/// poller to fetch it, then reports onDone. It has no time-out: a failed fetch is the poller's
/// to retry. Every screen that leads here sets the current game first.
class Loading : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game::Loading";
    static constexpr const char* LOADING_TEXT = "loading_loading";
    static constexpr double TICK_MS = 1000.0 / 3.0;
    static constexpr double FRESH_DELAY_SECONDS = 0.3;

    std::shared_ptr<common::QuorLabel> loadingLabel;

    QUOR_FIELDS(Loading, (common::QuorComponent), (loadingLabel))

    Signal<Loading&> onDone;

    static void registerClass();

    /// True while the screen waits for a newer record of its game.
    bool waiting() const { return static_cast<bool>(_gameChange.connected()); }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void start();
    void tick();
    void finish();
    void stop();

    std::shared_ptr<Timer> _timer;
    std::shared_ptr<core::DelayedCall> _finishCall;
    Connection _gameChange;
    std::size_t _ellipsis = 0;
    bool _started = false;
    bool _finished = false;
};

} // namespace quor::solitaire
