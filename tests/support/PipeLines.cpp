/*
 * Collects bytes from a pipe until a whole line is there, and keeps the rest for the next call.
 */
#include "support/PipeLines.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace quor::testing {
namespace {
constexpr std::size_t ReadChunk = 4096;
} // namespace

std::optional<std::string> PipeLines::next(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // The buffer is searched before the deadline is checked, so a line that has already
        // arrived is returned even when time is up. "ab\ncd" gives "ab" and leaves "cd".
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            auto line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return line;
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll() wait without end.
        if (fd < 0 || left.count() <= 0 || _pending.size() > MostLineBytes)
            return std::nullopt;
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        char chunk[ReadChunk];
        const auto got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        _pending.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace quor::testing
