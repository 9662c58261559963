#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace quor {

/// Base of every object whose callbacks can outlive a call: screens, widgets, commands, tweens.
/// Make it with create<T>(...), which constructs and then runs onCreate(), the second step where
/// fields are filled by name, commands start and callbacks are bound.
/// dispose() is not destruction: it may run twice, cuts every callback bound with bind() and the
/// memory goes at the end of the frame, so an object may dispose itself from its own handler.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Runs onDispose() once and keeps the object alive until the end of the frame.
    void dispose();
    bool isDisposed() const { return _disposed; }

    /// A function that calls fn while this object is alive and not disposed, and does nothing after.
    template <class Fn> auto bind(Fn fn)
    {
        return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) mutable {
            auto self = weak.lock();
            if (!self || self->_disposed) {
                return;
            }
            fn(std::forward<decltype(args)>(args)...);
        };
    }

protected:
    /// The second step of creation. Called once by create<T>.
    virtual void onCreate() { }
    /// Releases children, listeners, tweens and timers. Called once by dispose().
    virtual void onDispose() { }

    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

private:
    template <class T, class... A> friend std::shared_ptr<T> create(A&&... args);

    bool _disposed = false;
};

template <class T, class... A> std::shared_ptr<T> create(A&&... args)
{
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    static_cast<Object&>(*object).onCreate();
    return object;
}

/// Holds objects until the end of the current frame, so that a disposed object's memory stays
/// valid while its own handler is still on the stack.
class Graveyard {
public:
    static void keep(std::shared_ptr<const void> object);
    /// Releases everything kept so far. The runtime calls it at the end of every frame.
    static void release();
    static std::size_t size();
};

} // namespace quor
