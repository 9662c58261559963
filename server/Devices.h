#pragma once

#include "server/Database.h"
#include "server/Exchange.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::server {

/// Each account's push devices and the badge count its game last showed, for the push service.
/// A device id is the prefixed id the game sends ("GG_" or "AA_" and the platform's token), kept
/// as it stands; registering a known one again only refreshes it, and an account keeps its
/// MaxDevicesPerAccount most recently registered devices.
class Devices {
public:
    static constexpr std::size_t MaxDeviceIdBytes = 512;
    static constexpr std::int64_t MaxDevicesPerAccount = 16;
    static constexpr std::int64_t MaxBadgeCount = 1'000'000;

    Devices(Database& database, std::function<std::int64_t()> nowMs);

    Reply addDevice(std::int64_t account, const std::string& deviceId);
    /// count is the decimal path segment.
    Reply setBadgeCount(std::int64_t account, const std::string& count);

    /// Newest first.
    std::vector<std::string> devicesOf(std::int64_t account);
    /// None until the game first sent one.
    std::optional<std::int64_t> badgeCountOf(std::int64_t account);

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
