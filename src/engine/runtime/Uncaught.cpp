#include "engine/runtime/Uncaught.h"

#include <cstdio>

namespace quor {

namespace {
int& reported()
{
    static int errors = 0;
    return errors;
}
} // namespace

Signal<const std::string&>& Uncaught::onError()
{
    static Signal<const std::string&> signal;
    return signal;
}

void Uncaught::report(const std::string& what)
{
    ++reported();
    if (onError().numListeners() == 0) {
        std::fprintf(stderr, "uncaught error: %s\n", what.c_str());
        return;
    }
    // A listener that throws must not take the loop down with it.
    try {
        onError().dispatch(what);
    } catch (...) {
        std::fprintf(stderr, "uncaught error in the uncaught-error handler: %s\n", what.c_str());
    }
}

int Uncaught::count()
{
    return reported();
}

} // namespace quor
