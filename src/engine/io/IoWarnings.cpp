/*
 * Passes a warning to one process-wide hook, or to standard error while that hook is empty.
 */
#include "engine/io/IoWarnings.h"

#include <cstdio>

namespace quor::io {

namespace {
IoWarnings::Hook& hook()
{
    // Built on first use, whatever the static initialisation order.
    static IoWarnings::Hook current;
    return current;
}
} // namespace

void IoWarnings::setHook(Hook next)
{
    hook() = std::move(next);
}

void IoWarnings::warn(const std::string& message)
{
    if (hook()) {
        hook()(message);
        return;
    }
    std::fprintf(stderr, "io: %s\n", message.c_str());
}

} // namespace quor::io
