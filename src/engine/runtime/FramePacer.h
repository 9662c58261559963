#pragma once

namespace quor {

/// How long the main loop rests between two turns: never less than a 60th of a second after the
/// last turn began, and, when nothing is going on, until the next timer or an event.
class FramePacer {
public:
    static constexpr double FrameMs = 1000.0 / 60.0;
    /// An idle loop still looks round this often, for work posted by threads nobody counted.
    static constexpr double MaxIdleMs = 250.0;

    struct Rest {
        /// Sleep this long whatever happens.
        double sleepMs = 0;
        /// Then wait up to this long more, waking at the first event.
        double waitMs = 0;
    };

    /// busy: something asked for a frame, work is queued or out on a worker.
    /// nextTimerMs: when the next timer is due on the runtime's clock, negative when none runs.
    static Rest rest(double nowMs, double turnStartMs, bool busy, double nextTimerMs);
};

} // namespace quor
