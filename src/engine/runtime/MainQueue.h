#pragma once

#include <functional>

namespace quor {

/// Work that runs on the game's one thread, between frames.
/// Worker threads (file reads, picture decoding, network) hand their completions over with post();
/// game code defers with later(), which runs after the current event, never inside the call.
class MainQueue {
public:
    /// Thread-safe.
    static void post(std::function<void()> work);
    /// Game thread only.
    static void later(std::function<void()> work);
    /// Runs what was posted or deferred before this call; work added meanwhile waits for the next.
    /// Returns how many ran.
    static int drain();
    /// True when posted or deferred work is waiting.
    static bool pending();
    /// Work handed to a worker whose completion has not been posted yet. Counted by the owners of
    /// workers, so that a virtual clock can stand still while a read or a request is out.
    static void beginOutside();
    static void endOutside();
    static int outside();
};

} // namespace quor
