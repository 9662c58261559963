#pragma once

#include "engine/runtime/Signal.h"
#include "engine/tween/Animatable.h"
#include "engine/tween/Easing.h"

#include <functional>
#include <memory>
#include <vector>

namespace quor {

/// Moves numeric properties of a target from their values at the start to given end values, over
/// a duration, after a delay, along an ease. A tween of no property is a timer.
///
/// The target is held weakly: once it is gone or disposed the tween ends silently, calling no
/// setter and no listener. Start values are read when the delay has run out, not when the tween is
/// made. Listeners run on the game thread from Juggler::advance and may add, finish or kill tweens
/// and dispose the target; bind them to their owner with Signal::add(owner, fn).
class Tween : public Animatable {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    /// target may be null (a timer, or properties whose setters hold their own lifetime).
    Tween(std::shared_ptr<Object> target, double seconds, Ease ease = Ease::QuadOut);

    /// Tweens a property from its value at the start to `to`.
    Tween& animate(Getter get, Setter set, double to);
    /// Tweens a property from `from` to `to`; `from` is set when the tween starts.
    Tween& fromTo(Setter set, double from, double to);
    Tween& setDelay(double seconds);
    Tween& setEase(Ease ease);
    /// How many times it plays; 0 plays for ever. A tween of no duration plays once.
    Tween& setRepeatCount(int plays);
    /// Every other play runs backwards, so that a repeated tween swings to and fro.
    Tween& setReverse(bool reverse);

    /// When the delay has run out, after the start values were read.
    Signal<> onStart;
    /// After every step that set the properties.
    Signal<> onUpdate;
    /// After each play but the last.
    Signal<> onRepeat;
    /// Once, when the last play ends or finish() is called.
    Signal<> onComplete;

    double advance(double seconds) override;
    void finish() override;
    bool isComplete() const override { return _complete; }
    bool targets(const Object& object) const override;

    double duration() const { return _duration; }
    double delay() const { return _delay; }
    Ease easing() const { return _ease; }
    /// Seconds played of the present play, 0 before the start.
    double elapsed() const { return _elapsed; }
    bool started() const { return _started; }

protected:
    void onDispose() override;

private:
    struct Property {
        Getter get;
        Setter set;
        double from = 0;
        double to = 0;
        bool fixedFrom = false;
    };

    bool targetLost() const;
    void start();
    void apply(double progress);
    void complete();
    double endProgress() const;

    std::weak_ptr<Object> _target;
    bool _hasTarget = false;
    double _duration;
    double _delay = 0;
    double _delayLeft = 0;
    Ease _ease;
    int _repeatCount = 1;
    int _playsDone = 0;
    bool _reverse = false;
    double _elapsed = 0;
    bool _started = false;
    bool _complete = false;
    std::vector<Property> _properties;
};

} // namespace quor
