#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quor::core {

/// A one-shot wait: calls a function with its arguments after a delay in seconds, on the runtime's
/// clock, between events. A delay of 0 fires on the timer's first tick after the current event,
/// never inside the call that made it; a negative or not-a-number delay is taken as 0.
/// The runtime holds a pending call, so dropping the handle does not cancel it: an owner that
/// may go away first disposes its pending calls in its own dispose.
/// The arguments are copied. A single std::tuple is the argument list and is spread, and a single
/// nullptr means no arguments:
///     DelayedCall::call(1, place, std::tuple{3, 4});   // place(3, 4), as call(1, place, 3, 4)
class DelayedCall : public Object {
public:
    /// Make it with call() or create<DelayedCall>(); either starts the timer.
    template <class Fn, class... A>
    DelayedCall(double delaySeconds, Fn function, A&&... args)
        : _delayMs(toDelayMs(delaySeconds)), _function(bindArguments(std::move(function), std::forward<A>(args)...))
    {
    }

    template <class Fn, class... A>
    static std::shared_ptr<DelayedCall> call(double delaySeconds, Fn function, A&&... args)
    {
        return create<DelayedCall>(delaySeconds, std::move(function), std::forward<A>(args)...);
    }

    /// Pauses the wait; the call stays pending and fires only after restart().
    void stop();
    /// Stops the wait and fires now; does nothing once the call has fired or been disposed.
    void stopAndFinish();
    /// True until the call has fired or been disposed.
    bool canRestart() const { return !isDisposed(); }
    /// Starts the whole delay again from now. Throws std::logic_error once the call has fired or
    /// been disposed.
    void restart();

    /// How many calls are pending in the process.
    static std::size_t pendingCount();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static double toDelayMs(double delaySeconds);

    template <class Fn, class... A> static std::function<void()> bindArguments(Fn function, A&&... args)
    {
        if constexpr (sizeof...(A) == 1) {
            return bindOne(std::move(function), std::forward<A>(args)...);
        } else {
            return spread(std::move(function), std::tuple<std::decay_t<A>...>(std::forward<A>(args)...));
        }
    }

    template <class Fn, class A> static std::function<void()> bindOne(Fn function, A&& arg)
    {
        using Arg = std::decay_t<A>;
        if constexpr (std::is_null_pointer_v<Arg>) {
            return [function = std::move(function)]() mutable { std::invoke(function); };
        } else if constexpr (IsTuple<Arg>::value) {
            return spread(std::move(function), Arg(std::forward<A>(arg)));
        } else {
            return spread(std::move(function), std::tuple<Arg>(std::forward<A>(arg)));
        }
    }

    template <class Fn, class List> static std::function<void()> spread(Fn function, List list)
    {
        return [function = std::move(function), list = std::move(list)]() mutable { std::apply(function, list); };
    }

    template <class T> struct IsTuple : std::false_type {
    };
    template <class... T> struct IsTuple<std::tuple<T...>> : std::true_type {
    };

    void fire();

    double _delayMs;
    std::function<void()> _function;
    std::shared_ptr<Timer> _timer;
};

} // namespace quor::core
