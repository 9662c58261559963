#include "server/PurchaseHistory.h"

#include "server/MatchRecord.h"

#include <fmt/core.h>

#include <array>
#include <string_view>

namespace quor::server {
namespace {
using status::BadRequest;
using status::Conflict;
using status::NotFound;
using status::PayloadTooLarge;

// The codes the game names its stores by.
constexpr std::array<std::string_view, 5> Stores = {"aa", "az", "gg", "fb", "air"};
constexpr std::array<std::string_view, 3> StatusTexts = {"initiated", "completed", "cancelled"};

std::optional<PurchaseHistory::Status> statusOf(std::string_view text)
{
    for (std::size_t index = 0; index < StatusTexts.size(); ++index) {
        if (StatusTexts[index] == text)
            return static_cast<PurchaseHistory::Status>(index);
    }
    return std::nullopt;
}

std::optional<PurchaseHistory::Entry> load(Database& db, std::int64_t account, std::int64_t id)
{
    auto query = db.prepare(
        "SELECT store, status, receipt, created_ms, updated_ms FROM purchases WHERE id = ? AND account = ?");
    query.bind(1, id).bind(2, account);
    if (!query.step())
        return std::nullopt;
    const auto status = statusOf(query.text(1)).value_or(PurchaseHistory::Status::Initiated);
    return PurchaseHistory::Entry{id, query.text(0), status, query.text(2), query.number(3), query.number(4)};
}

// Why entry may not become status with receipt, or nothing when it may. Sending the finish that
// it already had once more is no change, and so no fault: a client may resend a request.
std::optional<Reply> refusal(
    const PurchaseHistory::Entry& entry, PurchaseHistory::Status status, const std::string& receipt)
{
    using Status = PurchaseHistory::Status;
    if (entry.status == Status::Initiated)
        return std::nullopt;
    if (entry.status == status && (status == Status::Cancelled || entry.receipt == receipt))
        return Reply::text("");
    return Reply::error(Conflict, fmt::format("the transaction is already {}", PurchaseHistory::text(entry.status)));
}
} // namespace

PurchaseHistory::PurchaseHistory(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

bool PurchaseHistory::isStore(const std::string& store)
{
    for (const auto code : Stores) {
        if (code == store)
            return true;
    }
    return false;
}

std::string PurchaseHistory::text(Status status)
{
    return std::string(StatusTexts.at(static_cast<std::size_t>(status)));
}

Reply PurchaseHistory::post(
    std::int64_t account, const std::string& store, const RequestTarget& target, const std::string& body)
{
    if (!isStore(store))
        return Reply::error(NotFound, "no such store");
    const auto status = statusOf(target.value("transactionStatus").value_or(""));
    if (!status)
        return Reply::error(BadRequest, "transactionStatus is initiated, completed or cancelled");
    if (*status == Status::Initiated)
        return initiate(account, store);
    const auto id = target.value("transactionId");
    if (!id)
        return Reply::error(BadRequest, "a completion or a cancellation needs a transactionId");
    if (*status == Status::Cancelled)
        return finish(account, store, *id, *status, "");
    if (body.empty())
        return Reply::error(BadRequest, "a completion needs the store's receipt");
    if (body.size() > MaxReceiptBytes)
        return Reply::error(PayloadTooLarge, "the receipt is too large");
    return finish(account, store, *id, *status, body);
}

Reply PurchaseHistory::initiate(std::int64_t account, const std::string& store)
{
    std::int64_t id = 0;
    const auto now = _nowMs();
    _database.write([&](Database& db) {
        auto insert = db.prepare(
            "INSERT INTO purchases (account, store, status, created_ms, updated_ms) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, account).bind(2, store).bind(3, text(Status::Initiated)).bind(4, now).bind(5, now);
        insert.step();
        id = db.lastInsertId();
    });
    return Reply::text(std::to_string(id));
}

Reply PurchaseHistory::finish(
    std::int64_t account, const std::string& store, const std::string& id, Status status, const std::string& receipt)
{
    // Another account's transaction gets the same answer as one that does not exist, and so does
    // the "null" that the game sends when it could not open one.
    const auto number = MatchRecord::parseNumber(id);
    if (!number)
        return Reply::error(NotFound, "no such transaction");
    const auto now = _nowMs();
    Reply reply = Reply::text("");
    _database.write([&](Database& db) {
        const auto entry = load(db, account, *number);
        if (!entry) {
            reply = Reply::error(NotFound, "no such transaction");
            return;
        }
        if (entry->store != store) {
            reply = Reply::error(Conflict, "the transaction was opened at another store");
            return;
        }
        if (const auto refused = refusal(*entry, status, receipt)) {
            reply = *refused;
            return;
        }
        auto update = db.prepare("UPDATE purchases SET status = ?, receipt = ?, updated_ms = ? WHERE id = ?");
        update.bind(1, text(status)).bind(2, receipt).bind(3, now).bind(4, *number);
        update.step();
    });
    return reply;
}

std::vector<PurchaseHistory::Entry> PurchaseHistory::entries(std::int64_t account)
{
    std::vector<Entry> result;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT id FROM purchases WHERE account = ? ORDER BY id");
        query.bind(1, account);
        std::vector<std::int64_t> ids;
        while (query.step())
            ids.push_back(query.number(0));
        for (const auto id : ids) {
            if (auto entry = load(db, account, id))
                result.push_back(std::move(*entry));
        }
    });
    return result;
}

} // namespace quor::server
