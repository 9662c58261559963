#pragma once

#include "core/logging/LineFormattedTarget.h"

namespace quor::core {

/// Writes log lines to the debug trace. The prefix and the rest are two items of one trace
/// line, so a blank of the trace's own follows the separator after the time.
class TraceTarget : public LineFormattedTarget {
protected:
    void internalLog(const std::string& prefix, const std::string& rest) override;
};

} // namespace quor::core
