#pragma once

#include "engine/tween/Animatable.h"
#include "engine/tween/Easing.h"

#include <functional>
#include <memory>
#include <vector>

namespace quor {

class Tween;

/// Moves tweens, timers and timelines forward, once a frame: the 2D engine's advance event calls
/// advance() with the frame's seconds. The juggler owns what it holds and drops it once complete.
///
/// Listeners run inside advance() and may add, remove, finish or kill anything, this juggler's
/// tweens included. What is added during an advance first moves at the next one; what is removed
/// during an advance does not move again.
class Juggler {
public:
    /// The juggler of the stage, made on first use.
    static Juggler& main();

    void add(std::shared_ptr<Animatable> animatable);
    /// Drops it without completing it.
    void remove(const Animatable& animatable);
    /// Drops every tween that moves the object, without completing them: "killing its tweens".
    /// A timeline with a tween of the object still to run goes as a whole.
    void removeTweens(const Object& target);
    bool containsTweens(const Object& target) const;
    bool contains(const Animatable& animatable) const;
    /// Drops everything.
    void purge();

    /// A tween of the object, already added; give it properties before the next advance.
    std::shared_ptr<Tween> tween(std::shared_ptr<Object> target, double seconds, Ease ease = Ease::QuadOut);
    /// Calls work once, seconds from now. Bind work to its owner.
    std::shared_ptr<Tween> delayCall(std::function<void()> work, double seconds);

    void advance(double seconds);
    /// Seconds advanced since the juggler was made.
    double elapsed() const { return _elapsed; }
    /// How many it holds that are not yet complete.
    std::size_t size() const;

private:
    void compact();

    std::vector<std::shared_ptr<Animatable>> _objects;
    double _elapsed = 0;
    int _depth = 0;
};

} // namespace quor
