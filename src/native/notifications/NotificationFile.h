#pragma once

#include "native/notifications/LocalNotification.h"

#include <filesystem>
#include <vector>

namespace quor::native {

/// The scheduled notifications as one JSON file in the profile, so that they outlive the run.
/// A missing, oversized or damaged file reads as none, with a warning; entries past the limit and
/// entries that are not notifications are left out.
class NotificationFile {
public:
    static constexpr std::size_t MaxBytes = std::size_t{256} << 10;

    explicit NotificationFile(std::filesystem::path file) : _file(std::move(file)) { }

    std::vector<LocalNotification> load(std::size_t maxEntries) const;
    /// Replaces the file atomically; false, with a warning, when it cannot.
    bool save(const std::vector<LocalNotification>& notifications) const;

    const std::filesystem::path& path() const { return _file; }

private:
    std::filesystem::path _file;
};

} // namespace quor::native
