#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace quor::testing {

/// Whole lines from the reading end of a child process's pipe, with a deadline: what arrived
/// past the last line break waits for the next call.
class PipeLines {
public:
    /// A line longer than this ends the reading, as a child gone astray would send.
    static constexpr std::size_t MostLineBytes = std::size_t{1} << 20;

    /// The next line without its break; nothing when the deadline passed, the pipe closed or
    /// fd is negative.
    std::optional<std::string> next(int fd, std::chrono::steady_clock::time_point deadline);

private:
    std::string _pending;
};

} // namespace quor::testing
