#pragma once

#include "server/Database.h"
#include "server/Exchange.h"
#include "server/RequestTarget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor::server {

/// Each account's store purchases. The game opens a transaction before it asks the store, then
/// completes it with the store's receipt or cancels it; a finished transaction never changes
/// again, though the same finishing request may arrive twice.
class PurchaseHistory {
public:
    enum class Status { Initiated, Completed, Cancelled };

    struct Entry {
        std::int64_t id = 0;
        std::string store;
        Status status = Status::Initiated;
        std::string receipt;
        std::int64_t createdMs = 0;
        std::int64_t updatedMs = 0;
    };

    static constexpr std::size_t MaxReceiptBytes = 256 * 1024;

    PurchaseHistory(Database& database, std::function<std::int64_t()> nowMs);

    /// Acts on the target's "transactionStatus" ("initiated", "completed" or "cancelled", the
    /// last two with "transactionId"); a completion's body is the receipt. An opened transaction
    /// is answered with its id as bare text.
    Reply post(std::int64_t account, const std::string& store, const RequestTarget& target, const std::string& body);
    /// Oldest first.
    std::vector<Entry> entries(std::int64_t account);

    static bool isStore(const std::string& store);
    static std::string text(Status status);

private:
    Reply initiate(std::int64_t account, const std::string& store);
    Reply finish(std::int64_t account, const std::string& store, const std::string& id, Status status,
        const std::string& receipt);

    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
