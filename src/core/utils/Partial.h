#pragma once

#include <functional>
#include <tuple>
#include <utility>

namespace quor::core {

/// Binds leading arguments to a function.
class Partial {
public:
    /// A function that calls function with the bound arguments (copied) followed by its own, and
    /// returns its result. It may be called more than once; each call gets the same bound values.
    template <class Fn, class... Bound> static auto bindAndCurry(Fn function, Bound&&... bound)
    {
        return [function = std::move(function),
                   bound = std::tuple<std::decay_t<Bound>...>(std::forward<Bound>(bound)...)](auto&&... rest) mutable {
            return std::apply(
                [&](auto&... leading) {
                    return std::invoke(function, leading..., std::forward<decltype(rest)>(rest)...);
                },
                bound);
        };
    }
};

} // namespace quor::core
