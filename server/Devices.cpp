/*
 * Stores push device ids and badge counts per account in two tables. Both setters check their text
 * before they touch the database, then upsert inside one write(), so repeating a request leaves
 * one row. Devices are ordered by a per-account sequence number, which decides both which ones are
 * trimmed and the order devicesOf() gives.
 */
#include "server/Devices.h"

#include "server/MatchRecord.h"

#include <algorithm>

namespace quor::server {
namespace {
using status::BadRequest;

// Bytes above 0x7f fail whether char is signed or not: as negative values they miss the first
// test, as large ones the second.
bool isDeviceId(const std::string& id)
{
    return !id.empty() && id.size() <= Devices::MaxDeviceIdBytes
        && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}
} // namespace

Devices::Devices(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

Reply Devices::addDevice(std::int64_t account, const std::string& deviceId)
{
    if (!isDeviceId(deviceId))
        return Reply::error(BadRequest, "a device id is one word of printable ASCII");
    _database.write([&](Database& db) {
        // A sequence rather than the clock orders them, so that a clock standing still still
        // tells the newest apart.
        auto next = db.prepare("SELECT COALESCE(MAX(sequence), 0) + 1 FROM devices WHERE account = ?");
        next.bind(1, account);
        // The aggregate gives a row even for an account without devices, whose first sequence is
        // therefore 1.
        const auto sequence = next.step() ? next.number(0) : 1;
        // A known device moves to the newest sequence, so registering again also protects it from
        // the trim below.
        auto upsert = db.prepare("INSERT INTO devices (account, device, sequence, added_ms) VALUES (?, ?, ?, ?) "
                                 "ON CONFLICT (account, device) DO UPDATE SET sequence = excluded.sequence, "
                                 "added_ms = excluded.added_ms");
        upsert.bind(1, account).bind(2, deviceId).bind(3, sequence).bind(4, _nowMs());
        upsert.step();
        // Runs after the upsert so that the new device counts: a 17th one pushes out the row with
        // the lowest sequence.
        auto trim = db.prepare("DELETE FROM devices WHERE account = ? AND device NOT IN (SELECT device FROM "
                               "devices WHERE account = ? ORDER BY sequence DESC LIMIT ?)");
        trim.bind(1, account).bind(2, account).bind(3, MaxDevicesPerAccount);
        trim.step();
    });
    return Reply::text("");
}

Reply Devices::setBadgeCount(std::int64_t account, const std::string& count)
{
    const auto value = MatchRecord::parseNumber(count);
    // The limit itself is allowed: 1000000 is stored, 1000001 refused.
    if (!value || *value > MaxBadgeCount)
        return Reply::error(BadRequest, "a badge count is a small non-negative number");
    _database.write([&](Database& db) {
        auto upsert = db.prepare("INSERT INTO badge_counts (account, count) VALUES (?, ?) "
                                 "ON CONFLICT (account) DO UPDATE SET count = excluded.count");
        upsert.bind(1, account).bind(2, *value);
        upsert.step();
    });
    return Reply::text("");
}

// Takes the database lock itself, so it must not be called from inside a read() or write()
// function; the same holds for badgeCountOf().
std::vector<std::string> Devices::devicesOf(std::int64_t account)
{
    std::vector<std::string> devices;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT device FROM devices WHERE account = ? ORDER BY sequence DESC");
        query.bind(1, account);
        while (query.step())
            devices.push_back(query.text(0));
    });
    return devices;
}

std::optional<std::int64_t> Devices::badgeCountOf(std::int64_t account)
{
    std::optional<std::int64_t> count;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT count FROM badge_counts WHERE account = ?");
        query.bind(1, account);
        if (query.step())
            count = query.number(0);
    });
    return count;
}

} // namespace quor::server
