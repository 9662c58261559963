#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quor::native {

/// One notification handed to the device: shown by the system at dueWallMs, with the texts of the
/// tray and an optional data text that comes back when it is shown and when it is selected.
struct LocalNotification {
    std::int32_t code = 0;
    std::string tickerText;
    std::string title;
    std::string body;
    /// The number shown beside it.
    std::int32_t count = 0;
    bool vibrate = false;
    /// The system's sound when it is shown.
    bool sound = false;
    /// Milliseconds since 1970 on the wall clock.
    std::int64_t dueWallMs = 0;
    std::optional<std::string> data;

    bool operator==(const LocalNotification&) const = default;
};

} // namespace quor::native
