#pragma once

#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace quor {

/// Tweens of the common properties of a display object. T is any Object with the display list's
/// accessors (x()/setX(), y(), alpha()/setAlpha(), visible()/setVisible(), scaleX()/setScaleX(),
/// scaleY(), rotation()): templates, so that the tween library needs no display of its own.
/// Setters hold the object weakly; the tween also stops once its target is gone or disposed.
/// Tweens one property read and written through member functions of the object.
template <class T, class Get, class Set>
Tween& animateProperty(Tween& tween, const std::shared_ptr<T>& object, Get get, Set set, double to)
{
    std::weak_ptr<T> weak = object;
    return tween.animate(
        [weak, get] {
            auto held = weak.lock();
            return held ? static_cast<double>(std::invoke(get, *held)) : 0.0;
        },
        [weak, set](double value) {
            if (auto held = weak.lock()) {
                std::invoke(set, *held, value);
            }
        },
        to);
}

template <class T> Tween& animateX(Tween& tween, const std::shared_ptr<T>& object, double to)
{
    return animateProperty(tween, object, &T::x, &T::setX, to);
}

template <class T> Tween& animateY(Tween& tween, const std::shared_ptr<T>& object, double to)
{
    return animateProperty(tween, object, &T::y, &T::setY, to);
}

template <class T> Tween& animateAlpha(Tween& tween, const std::shared_ptr<T>& object, double to)
{
    return animateProperty(tween, object, &T::alpha, &T::setAlpha, to);
}

/// Both axes, each from its own start.
template <class T> Tween& animateScale(Tween& tween, const std::shared_ptr<T>& object, double to)
{
    animateProperty(tween, object, &T::scaleX, &T::setScaleX, to);
    return animateProperty(tween, object, &T::scaleY, &T::setScaleY, to);
}

/// In radians.
template <class T> Tween& animateRotation(Tween& tween, const std::shared_ptr<T>& object, double to)
{
    return animateProperty(tween, object, &T::rotation, &T::setRotation, to);
}

/// Tweens alpha to a value, showing the object while its alpha is above 0 and hiding it at 0:
/// a fade towards a visible alpha makes the object visible when it starts, a fade to 0 leaves it
/// invisible at the end. Added to the juggler; starts after delay seconds.
template <class T>
std::shared_ptr<Tween> fadeTo(Juggler& juggler, const std::shared_ptr<T>& object, double alpha, double seconds,
    double delay = 0, Ease ease = Ease::QuadOut)
{
    auto tween = juggler.tween(object, seconds, ease);
    std::weak_ptr<T> weak = object;
    tween->animate(
        [weak] {
            auto o = weak.lock();
            return o ? double(o->alpha()) : 0.0;
        },
        [weak, showing = alpha > 0](double v) {
            if (auto o = weak.lock()) {
                o->setAlpha(v);
                o->setVisible(showing || v > 0);
            }
        },
        alpha);
    tween->setDelay(delay);
    return tween;
}

template <class T>
std::shared_ptr<Tween> fadeIn(Juggler& juggler, const std::shared_ptr<T>& object, double seconds, double delay = 0)
{
    return fadeTo(juggler, object, 1.0, seconds, delay);
}

template <class T>
std::shared_ptr<Tween> fadeOut(Juggler& juggler, const std::shared_ptr<T>& object, double seconds, double delay = 0)
{
    return fadeTo(juggler, object, 0.0, seconds, delay);
}

} // namespace quor
