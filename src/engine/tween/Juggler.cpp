/*
 * Steps a list of shared animatables, one slot each, and drops those that are finished. Removals
 * empty slots and additions go to the end, so an advance in progress can walk the list by index
 * while listeners change it. The emptied slots are swept out once no advance is running.
 */
#include "engine/tween/Juggler.h"

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace quor {

Juggler& Juggler::main()
{
    static Juggler stage;
    return stage;
}

void Juggler::add(std::shared_ptr<Animatable> animatable)
{
    if (!animatable || animatable->isComplete() || contains(*animatable)) {
        return;
    }
    _objects.push_back(std::move(animatable));
}

void Juggler::remove(const Animatable& animatable)
{
    // Slots are emptied, not erased, so that an advance in progress keeps its place.
    for (auto& object : _objects) {
        if (object.get() == &animatable) {
            object.reset();
        }
    }
    compact();
}

void Juggler::removeTweens(const Object& target)
{
    for (auto& object : _objects) {
        if (object && object->targets(target)) {
            object.reset();
        }
    }
    compact();
}

bool Juggler::containsTweens(const Object& target) const
{
    return std::any_of(_objects.begin(), _objects.end(),
        [&target](const auto& object) { return object && !object->isComplete() && object->targets(target); });
}

bool Juggler::contains(const Animatable& animatable) const
{
    return std::any_of(
        _objects.begin(), _objects.end(), [&animatable](const auto& object) { return object.get() == &animatable; });
}

void Juggler::purge()
{
    for (auto& object : _objects) {
        object.reset();
    }
    compact();
}

std::shared_ptr<Tween> Juggler::tween(std::shared_ptr<Object> target, double seconds, Ease ease)
{
    auto made = create<Tween>(std::move(target), seconds, ease);
    add(made);
    return made;
}

std::shared_ptr<Tween> Juggler::delayCall(std::function<void()> work, double seconds)
{
    // With no target, removeTweens() never matches this timer; it goes when it completes, or
    // through remove() or purge(). Zero seconds means the work runs at the next advance, not
    // inside this call.
    auto timer = create<Tween>(nullptr, seconds, Ease::Linear);
    timer->onComplete.add(std::move(work));
    add(timer);
    return timer;
}

void Juggler::advance(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    _elapsed += seconds;
    ++_depth;
    // Only what was there when the advance began moves; additions land past the end.
    const std::size_t count = _objects.size();
    for (std::size_t index = 0; index < count; ++index) {
        // The copy keeps the object alive if a listener empties its slot, and stays valid when an
        // addition makes the vector move its storage.
        const auto object = _objects[index];
        if (!object) {
            continue;
        }
        object->advance(seconds);
        if (object->isComplete() && index < _objects.size() && _objects[index] == object) {
            _objects[index].reset();
        }
    }
    --_depth;
    compact();
}

std::size_t Juggler::size() const
{
    return static_cast<std::size_t>(std::count_if(
        _objects.begin(), _objects.end(), [](const auto& object) { return object && !object->isComplete(); }));
}

void Juggler::compact()
{
    // Depth is a count, not a flag, because a listener may call advance() again; only the
    // outermost one may shift the slots.
    if (_depth > 0) {
        return;
    }
    std::erase_if(_objects, [](const auto& object) { return !object || object->isComplete(); });
}

} // namespace quor
