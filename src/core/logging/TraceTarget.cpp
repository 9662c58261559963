#include "core/logging/TraceTarget.h"

#include "core/logging/DebugTrace.h"

namespace quor::core {

void TraceTarget::internalLog(const std::string& prefix, const std::string& rest)
{
    DebugTrace::write({prefix, rest});
}

} // namespace quor::core
