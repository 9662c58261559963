#pragma once

#include <functional>

namespace quor::solitaire {

/// Learns when a command will never complete. A command that ends without completing (its
/// login was rejected or replaced, the player was only alerted, it was disposed) lets go of its
/// completion, and the watch reports that instead. Either report runs once; the one for an end
/// without completion runs between frames, after the command has let go.
class CompletionWatch {
public:
    using Callback = std::function<void()>;

    CompletionWatch() = delete;

    /// A completion to give the command: onComplete when it runs, else endedWithout.
    static Callback watch(Callback onComplete, Callback endedWithout);
};

} // namespace quor::solitaire
