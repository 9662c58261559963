#pragma once

#include "engine/runtime/Signal.h"

#include <exception>
#include <string>

namespace quor {

/// Where the main loop sends an exception that no handler caught. The loop goes on.
class Uncaught {
public:
    static Signal<const std::string&>& onError();
    /// Runs work; an exception it throws is dispatched as text and swallowed.
    template <class Fn> static void guard(Fn&& work)
    {
        try {
            work();
        } catch (const std::exception& error) {
            report(error.what());
        } catch (...) {
            report("unknown exception");
        }
    }
    static void report(const std::string& what);
    /// How many errors were reported since start.
    static int count();
};

} // namespace quor
