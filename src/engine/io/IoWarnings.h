#pragma once

#include <functional>
#include <string>

namespace quor::io {

/// Where the I/O room reports what it recovered from: damaged stores, failed writes, refused
/// values. The logging room sets the hook at start-up; until then warnings go to standard error.
/// Called on the game thread.
class IoWarnings {
public:
    using Hook = std::function<void(const std::string&)>;

    /// An empty hook restores the default.
    static void setHook(Hook hook);
    static void warn(const std::string& message);
};

} // namespace quor::io
