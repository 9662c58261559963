#pragma once

#include "engine/runtime/Signal.h"
#include "engine/runtime/StackTrace.h"

#include <exception>
#include <functional>
#include <string>

namespace quor {

/// One error that no handler caught, in the form it reached the loop.
struct UncaughtError {
    enum class Kind {
        /// An exception: name is its dynamic type, message its what().
        Error,
        /// An error the engine reports without throwing: errorId and message, its text.
        ErrorEvent,
        /// Something thrown that is no std::exception; it carries nothing but the stack.
        Other,
    };

    Kind kind = Kind::Other;
    std::string name;
    std::string message;
    int errorId = 0;
    /// Where a TracedError was made; otherwise where the error was reported.
    StackTrace stack;

    /// One line for a log with no stack.
    std::string summary() const;
};

/// Ids of the error events the engine itself reports.
enum class EngineErrorId : int {
    ContextNotRestored = 1001,
};

/// Where the main loop sends an error that no handler caught. The loop goes on. Listeners run at
/// once, on the thread that reported; one that throws is itself caught.
class Uncaught {
public:
    static Signal<const UncaughtError&>& onError();
    /// Runs work; what it throws is reported and swallowed.
    template <class Fn> static void guard(Fn&& work)
    {
        try {
            work();
        } catch (const std::exception& error) {
            report(error);
        } catch (...) {
            reportNonError();
        }
    }
    static void report(const std::exception& error) noexcept;
    /// An error event: a failure the engine learnt of without an exception.
    static void report(int errorId, const std::string& text) noexcept;
    static void report(EngineErrorId errorId, const std::string& text) noexcept
    {
        report(static_cast<int>(errorId), text);
    }
    /// Something thrown that is no std::exception.
    static void reportNonError() noexcept;
    /// How many errors were reported since start.
    static int count();

private:
    static void deliver(const std::function<UncaughtError()>& describe) noexcept;
    static void dispatch(const UncaughtError& error);
};

} // namespace quor
