#pragma once

namespace quor::core {

/// How much a REST client writes to the log. Each level adds to the one below it; the warnings
/// of failed requests are written at every level.
struct QuorvaneServiceVerbosity {
    static constexpr int ERRORS = 0;
    /// One line per reply with a success status.
    static constexpr int RESPONSES = 1;
    /// The request line and, for a JSON body, the body line.
    static constexpr int SERVICE_CALLS = 2;
    static constexpr int DATA = 3;
};

} // namespace quor::core
