/*
 * Turns elapsed seconds into property values: the delay is used up first, then the start values
 * are read, then each step sets every property from the eased progress. The return value of
 * advance() is the time not used, which a timeline hands to the next tween. Since setters and
 * listeners can end the tween or its target, both are checked again after they have run.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace quor {

namespace {
/// Negative, infinite or NaN times count as none.
double sane(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}
} // namespace

Tween::Tween(std::shared_ptr<Object> target, double seconds, Ease ease)
    : _target(target), _hasTarget(target != nullptr), _duration(sane(seconds)), _ease(ease)
{
}

Tween& Tween::animate(Getter get, Setter set, double to)
{
    _properties.push_back({std::move(get), std::move(set), 0, to, false});
    return *this;
}

Tween& Tween::fromTo(Setter set, double from, double to)
{
    _properties.push_back({{}, std::move(set), from, to, true});
    return *this;
}

Tween& Tween::setDelay(double seconds)
{
    _delay = sane(seconds);
    // While the tween still waits, this starts the whole wait again; once started, only the value
    // delay() reports changes.
    if (!_started) {
        _delayLeft = _delay;
    }
    return *this;
}

Tween& Tween::setEase(Ease ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::setRepeatCount(int plays)
{
    _repeatCount = plays < 0 ? 1 : plays;
    return *this;
}

Tween& Tween::setReverse(bool reverse)
{
    _reverse = reverse;
    return *this;
}

bool Tween::targets(const Object& object) const
{
    const auto target = _target.lock();
    return target && target.get() == &object;
}

double Tween::advance(double seconds)
{
    if (_complete) {
        return seconds;
    }
    if (targetLost()) {
        _complete = true;
        return seconds;
    }
    seconds = sane(seconds);
    if (_delayLeft > 0) {
        // With 0.5 seconds of delay left, a step of 0.7 uses 0.5 for waiting and plays the other
        // 0.2.
        const double waited = std::min(seconds, _delayLeft);
        _delayLeft -= waited;
        seconds -= waited;
        if (_delayLeft > 0) {
            return 0;
        }
    }
    if (!_started) {
        start();
    }
    // Any listener may have finished this tween or disposed its target.
    if (_complete || targetLost()) {
        _complete = true;
        return seconds;
    }
    _elapsed += seconds;
    // A duration of zero never gets in here, so the division is sound; such a tween goes straight
    // to its end.
    if (_elapsed < _duration) {
        apply(_elapsed / _duration);
        onUpdate.dispatch();
        return 0;
    }
    const double left = _elapsed - _duration;
    _elapsed = _duration;
    apply(1.0);
    onUpdate.dispatch();
    if (_complete || targetLost()) {
        _complete = true;
        return left;
    }
    // Counted only after the last step was applied, because apply() takes the direction of the
    // play from this number.
    ++_playsDone;
    const bool forEver = _repeatCount == 0;
    if (_duration > 0 && (forEver || _playsDone < _repeatCount)) {
        // The time left over is not carried into the next play, which starts from zero at the next
        // advance.
        _elapsed = 0;
        onRepeat.dispatch();
        return 0;
    }
    complete();
    return left;
}

void Tween::finish()
{
    if (_complete) {
        return;
    }
    if (targetLost()) {
        _complete = true;
        return;
    }
    if (!_started) {
        _delayLeft = 0;
        start();
        if (_complete || targetLost()) {
            _complete = true;
            return;
        }
    }
    // Jumps to where the last play would rest, skipping the ease, onUpdate and any plays still to
    // come.
    const double end = endProgress();
    for (const auto& property : _properties) {
        property.set(property.from + (property.to - property.from) * end);
    }
    complete();
}

void Tween::onDispose()
{
    _complete = true;
    _properties.clear();
    onStart.removeAll();
    onUpdate.removeAll();
    onRepeat.removeAll();
    onComplete.removeAll();
}

bool Tween::targetLost() const
{
    if (isDisposed()) {
        return true;
    }
    if (!_hasTarget) {
        return false;
    }
    const auto target = _target.lock();
    return !target || target->isDisposed();
}

void Tween::start()
{
    // Set first, so that a listener calling finish() does not start the tween again.
    _started = true;
    for (auto& property : _properties) {
        // Properties from fromTo() have no getter to call.
        if (!property.fixedFrom) {
            property.from = property.get();
        }
    }
    apply(0.0);
    onStart.dispatch();
}

void Tween::apply(double progress)
{
    // Plays count from 0, so the second and fourth run backwards: progress 0.25 is eased as 0.75,
    // going back along the same curve.
    const bool backwards = _reverse && _playsDone % 2 == 1;
    const double eased = ease(_ease, backwards ? 1.0 - progress : progress);
    for (const auto& property : _properties) {
        property.set(property.from + (property.to - property.from) * eased);
    }
}

void Tween::complete()
{
    _complete = true;
    onComplete.dispatch();
}

double Tween::endProgress() const
{
    // A reversed tween that plays an even number of times comes to rest where it began.
    const bool endsBackwards = _reverse && _repeatCount > 0 && _repeatCount % 2 == 0;
    return endsBackwards ? 0.0 : 1.0;
}

} // namespace quor
