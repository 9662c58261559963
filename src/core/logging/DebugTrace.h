#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quor::core {

/// The runtime's debug output: one line at a time to standard error, unless a sink was set.
/// Logging ends here, so whatever shows or collects the trace (a test, a developer console)
/// sets a sink instead of reading standard error.
class DebugTrace {
public:
    using Sink = std::function<void(const std::string&)>;

    /// Writes one line; the line break is the trace's own.
    static void write(const std::string& line);
    /// The items joined by single blanks, as one line.
    static void write(std::initializer_list<std::string_view> items);
    /// An empty sink writes to standard error again.
    static void setSink(Sink sink);
};

} // namespace quor::core
