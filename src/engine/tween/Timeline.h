#pragma once

#include "engine/runtime/Signal.h"
#include "engine/tween/Animatable.h"

#include <memory>
#include <vector>

namespace quor {

/// Runs appended tweens one after the other: each starts when the one before it completed, after
/// its own delay, and is handed the time left over by its predecessor. A tween that repeats for
/// ever holds up the rest. Tweens may be appended while the timeline runs.
/// Add the timeline to a juggler, not its tweens.
class Timeline : public Animatable {
public:
    Timeline& append(std::shared_ptr<Animatable> animatable);

    /// Once, after the last tween completed or finish() was called.
    Signal<> onComplete;

    double advance(double seconds) override;
    /// Finishes every tween not yet complete, in order, each running its own completion.
    void finish() override;
    bool isComplete() const override { return _complete; }
    /// True when any of its tweens not yet complete moves the object.
    bool targets(const Object& object) const override;

    std::size_t size() const { return _children.size(); }
    /// The index of the tween now running; size() once all completed.
    std::size_t current() const { return _current; }

protected:
    void onDispose() override;

private:
    void complete();

    std::vector<std::shared_ptr<Animatable>> _children;
    std::size_t _current = 0;
    bool _complete = false;
};

} // namespace quor
