/*
 * Turns each error that reached the loop unhandled into an UncaughtError and hands it to the
 * onError() listeners, or to stderr when there are none. The reporting functions take a stack
 * first, then pass deliver() a callback that fills in the record. deliver() counts the error, runs
 * the callback inside its own try block and passes the result to dispatch(), which shields the
 * caller from listeners that throw.
 */
#include "engine/runtime/Uncaught.h"

#include <cstdio>
#include <functional>
#include <typeinfo>

namespace quor {

namespace {

// Leaves report() itself out of the stack taken now.
constexpr int ReportFrames = 1;

int& reported()
{
    static int errors = 0;
    return errors;
}

} // namespace

std::string UncaughtError::summary() const
{
    switch (kind) {
    case Kind::Error:
        return name + ": " + message;
    case Kind::ErrorEvent:
        return "error event " + std::to_string(errorId) + ": " + message;
    case Kind::Other:
        break;
    }
    return "a thrown value that is no exception";
}

Signal<const UncaughtError&>& Uncaught::onError()
{
    static Signal<const UncaughtError&> signal;
    return signal;
}

void Uncaught::report(const std::exception& error) noexcept
{
    // Taken here and not in the callback, where the frames of deliver() and std::function would
    // sit on top and ReportFrames would no longer match.
    const auto now = StackTrace::capture(ReportFrames);
    deliver([&] {
        UncaughtError uncaught;
        uncaught.kind = UncaughtError::Kind::Error;
        uncaught.name = demangledName(typeid(error).name());
        uncaught.message = error.what();
        // A TracedError brings the stack of the place it was made; by the time of this call the
        // throwing frames are already unwound.
        const auto* traced = dynamic_cast<const TracedError*>(&error);
        uncaught.stack = traced ? traced->stack() : now;
        return uncaught;
    });
}

void Uncaught::report(int errorId, const std::string& text) noexcept
{
    const auto now = StackTrace::capture(ReportFrames);
    deliver([&] {
        UncaughtError uncaught;
        uncaught.kind = UncaughtError::Kind::ErrorEvent;
        uncaught.errorId = errorId;
        uncaught.message = text;
        uncaught.stack = now;
        return uncaught;
    });
}

void Uncaught::reportNonError() noexcept
{
    const auto now = StackTrace::capture(ReportFrames);
    deliver([&] {
        UncaughtError uncaught;
        // kind keeps its default, Other, which summary() answers with a fixed text.
        uncaught.stack = now;
        return uncaught;
    });
}

int Uncaught::count()
{
    return reported();
}

void Uncaught::deliver(const std::function<UncaughtError()>& describe) noexcept
{
    // Counted before anything can fail, so an error that cannot be described still shows in
    // count().
    ++reported();
    // Reporting runs inside a catch block: nothing may escape it, not even a failed allocation.
    try {
        const auto error = describe();
        if (onError().numListeners() == 0) {
            std::fprintf(stderr, "uncaught error: %s%s\n", error.summary().c_str(), error.stack.toString().c_str());
            return;
        }
        dispatch(error);
    } catch (...) {
        std::fputs("uncaught error that could not be described\n", stderr);
    }
}

void Uncaught::dispatch(const UncaughtError& error)
{
    // A listener that throws must not take the loop down with it.
    try {
        onError().dispatch(error);
    } catch (...) {
        std::fprintf(stderr, "uncaught error in the uncaught-error handler: %s\n", error.summary().c_str());
    }
}

} // namespace quor
