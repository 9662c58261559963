/*
 * Takes in batches of requests from one player to others, lists a recipient's inbox and deletes
 * from it. A posted body is first parsed and checked in full without the database, then its
 * recipients are looked up, and only then are rows written. Reading the inbox removes nothing: a
 * request stays until remove is called with its id and its recipient.
 */
#include "server/AppRequests.h"

#include "server/MatchRecord.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace quor::server {
namespace {
using status::BadRequest;
constexpr std::int64_t ResendWindowMs = 60'000;
constexpr std::size_t MaxUserIdBytes = 64;

// Gives nothing for a missing key, a value that is not a string or a text over maxBytes, so the
// caller has one case to handle. An empty string passes.
std::optional<std::string> boundedText(const nlohmann::json& record, const char* key, std::size_t maxBytes)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string())
        return std::nullopt;
    auto text = found->get<std::string>();
    if (text.size() > maxBytes)
        return std::nullopt;
    return text;
}

bool accountExists(Database& db, std::int64_t account)
{
    auto query = db.prepare("SELECT 1 FROM accounts WHERE id = ?");
    query.bind(1, account);
    return query.step();
}

bool isResent(Database& db, const AppRequests::Request& request, std::int64_t nowMs)
{
    // Looks for an equal request younger than the window. With nowMs at 100,000, a row created at
    // 40,001 counts as the same request, while one created at 40,000 does not.
    auto query = db.prepare("SELECT 1 FROM app_requests WHERE recipient = ? AND sender = ? AND message = ? "
                            "AND data = ? AND created_ms > ?");
    query.bind(1, request.recipient).bind(2, request.sender).bind(3, request.message).bind(4, request.data);
    query.bind(5, nowMs - ResendWindowMs);
    return query.step();
}
} // namespace

AppRequests::AppRequests(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

Reply AppRequests::post(std::int64_t sender, const std::string& body)
{
    // With exceptions turned off, broken JSON parses to a discarded value, which is not an array
    // and so gets the same reply as a wrong type.
    const auto list = nlohmann::json::parse(body, nullptr, false);
    if (!list.is_array())
        return Reply::error(BadRequest, "app requests are a JSON list");
    if (list.size() > MaxRequests)
        return Reply::error(BadRequest, fmt::format("at most {} app requests at once", MaxRequests));
    std::vector<Request> requests;
    for (const auto& record : list) {
        if (!record.is_object())
            return Reply::error(BadRequest, "an app request is a record");
        const auto message = boundedText(record, "message", MaxMessageBytes);
        const auto to = boundedText(record, "to", MaxUserIdBytes);
        const auto data = boundedText(record, "data", MaxDataBytes);
        if (!message || !to || !data)
            return Reply::error(BadRequest,
                fmt::format("an app request needs \"message\", \"to\" and \"data\" texts; a message holds at "
                            "most {} bytes and data {}",
                    MaxMessageBytes, MaxDataBytes));
        const auto recipient = MatchRecord::accountOf(*to);
        if (!recipient)
            return Reply::error(BadRequest, "an app request names a recipient that is not a user id");
        // The id 0 is a placeholder that the INSERT below leaves out. The sender comes from the
        // caller, so a "from" field in the body has no effect.
        requests.push_back({0, sender, *recipient, *message, *data, _nowMs()});
    }
    // Carries the refusal out of the database callback, whose return ends only the callback and
    // not post.
    std::optional<Reply> refused;
    _database.write([&](Database& db) {
        // A loop of its own, so that a missing recipient in the last record is found before the
        // first record is inserted.
        for (const auto& request : requests) {
            if (!accountExists(db, request.recipient)) {
                refused = Reply::error(BadRequest, "an app request names a recipient who has no account");
                return;
            }
        }
        for (const auto& request : requests) {
            // Also sees the rows inserted earlier in this loop, so two equal records in one body
            // are stored once.
            if (isResent(db, request, request.createdMs))
                continue;
            auto insert = db.prepare("INSERT INTO app_requests (recipient, sender, message, data, created_ms) "
                                     "VALUES (?, ?, ?, ?, ?)");
            insert.bind(1, request.recipient).bind(2, request.sender).bind(3, request.message);
            insert.bind(4, request.data).bind(5, request.createdMs);
            insert.step();
        }
    });
    if (refused)
        return *refused;
    return Reply::text("");
}

std::vector<AppRequests::Request> AppRequests::pending(std::int64_t recipient)
{
    std::vector<Request> requests;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT id, sender, message, data, created_ms FROM app_requests "
                                "WHERE recipient = ? ORDER BY id");
        query.bind(1, recipient);
        while (query.step())
            requests.push_back(
                {query.number(0), query.number(1), recipient, query.text(2), query.text(3), query.number(4)});
    });
    return requests;
}

bool AppRequests::remove(std::int64_t recipient, std::int64_t id)
{
    bool removed = false;
    _database.write([&](Database& db) {
        // Matching the recipient as well keeps a player from deleting out of another's inbox; such
        // a try returns false, just like an unknown id.
        auto erase = db.prepare("DELETE FROM app_requests WHERE id = ? AND recipient = ?");
        erase.bind(1, id).bind(2, recipient);
        erase.step();
        auto changes = db.prepare("SELECT changes()");
        removed = changes.step() && changes.number(0) > 0;
    });
    return removed;
}

} // namespace quor::server
