#include "server/PushRelay.h"

#include "server/Devices.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace quor::server {
namespace {
using status::BadRequest;

constexpr std::string_view TurnKind = "turn";
constexpr std::string_view EndKind = "end";
constexpr std::string_view ChatKind = "chat";
constexpr std::string_view QuitSuffix = "Quit";
constexpr std::string_view CompleteSuffix = "Complete";
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char Continuation = 0x80;

// The device reads a value up to the next double quote, and knows no escapes.
std::string quoteFree(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"')
            out += '\'';
        else if (c == '\\')
            out += '/';
        else if (byte < FirstPrintable)
            out += ' ';
        else
            out += c;
    }
    return out;
}

// Cuts at a character boundary; the line was checked to be UTF-8 when it was posted.
std::string_view shortened(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & ContinuationMask) == Continuation)
        --end;
    return text.substr(0, end);
}

bool isPollId(const std::string& id)
{
    return id.size() >= PushRelay::MinDeviceIdBytes && id.size() <= Devices::MaxDeviceIdBytes
        && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

std::string payload(
    std::int64_t id, std::string_view kind, std::int64_t match, std::int64_t sender, const std::string& message)
{
    const nlohmann::ordered_json record{{"msg", message}, {"from", std::to_string(sender)},
        {"matchID", std::to_string(match)}, {"kind", kind}, {"id", std::to_string(id)}};
    // Account names were only checked to be printable, not to be UTF-8.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

PushRelay::PushRelay(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

bool PushRelay::isEnding(std::string_view status)
{
    return status == MatchRecord::Done || status.ends_with(QuitSuffix) || status.ends_with(CompleteSuffix);
}

void PushRelay::matchChanged(Database& db, const MatchRecord& before, const MatchRecord& after, std::int64_t caller)
{
    if (after.status != before.status && isEnding(after.status)) {
        queue(db, after, caller, EndKind, fmt::format("Your game with {} is over.", senderName(db, caller)));
        return;
    }
    const auto me = MatchRecord::userId(caller);
    if (after.nextTurn != before.nextTurn && !after.nextTurn.empty() && after.nextTurn.front() != me)
        queue(db, after, caller, TurnKind, fmt::format("{} has played. Your turn!", senderName(db, caller)));
}

void PushRelay::chatLine(Database& db, const MatchRecord& match, std::int64_t caller, std::string_view line)
{
    queue(
        db, match, caller, ChatKind, fmt::format("{}: {}", senderName(db, caller), shortened(line, MaxChatBytesShown)));
}

std::string PushRelay::senderName(Database& db, std::int64_t caller)
{
    auto query = db.prepare("SELECT name FROM accounts WHERE id = ?");
    query.bind(1, caller);
    return query.step() ? query.text(0) : MatchRecord::userId(caller);
}

void PushRelay::queue(
    Database& db, const MatchRecord& match, std::int64_t caller, std::string_view kind, const std::string& text)
{
    const auto me = MatchRecord::userId(caller);
    std::set<std::int64_t> recipients;
    for (const auto* users : {&match.players, &match.invited})
        for (const auto& user : *users)
            if (const auto account = MatchRecord::accountOf(user); account && user != me)
                recipients.insert(*account);
    const auto message = quoteFree(text);
    for (const auto account : recipients) {
        auto devices = db.prepare("SELECT device FROM devices WHERE account = ?");
        devices.bind(1, account);
        while (devices.step()) {
            const auto device = devices.text(0);
            auto insert = db.prepare("INSERT INTO pushes (device, kind, match, sender, message, created_ms) "
                                     "VALUES (?, ?, ?, ?, ?, ?)");
            insert.bind(1, device).bind(2, kind).bind(3, match.id).bind(4, caller).bind(5, message).bind(6, _nowMs());
            insert.step();
            auto trim = db.prepare("DELETE FROM pushes WHERE device = ? AND id NOT IN (SELECT id FROM pushes "
                                   "WHERE device = ? ORDER BY id DESC LIMIT ?)");
            trim.bind(1, device).bind(2, device).bind(3, MaxPendingPerDevice);
            trim.step();
        }
    }
}

Reply PushRelay::poll(const std::string& body)
{
    const auto request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("device") || !request["device"].is_string())
        return Reply::error(BadRequest, "a poll names its device");
    const auto id = request["device"].get<std::string>();
    if (!isPollId(id))
        return Reply::error(BadRequest,
            fmt::format("a device id is one word of {} to {} printable ASCII characters", MinDeviceIdBytes,
                Devices::MaxDeviceIdBytes));
    auto pushes = nlohmann::json::array();
    _database.write([&](Database& db) {
        // The game registers the id under the prefix of its platform.
        auto query = db.prepare("SELECT id, kind, match, sender, message FROM pushes WHERE device IN (?, "
                                "'GG_' || ?, 'AA_' || ?) ORDER BY id LIMIT ?");
        query.bind(1, id).bind(2, id).bind(3, id).bind(4, MaxPerPoll);
        std::int64_t last = 0;
        while (query.step()) {
            last = query.number(0);
            pushes.push_back(payload(last, query.text(1), query.number(2), query.number(3), query.text(4)));
        }
        auto taken = db.prepare("DELETE FROM pushes WHERE device IN (?, 'GG_' || ?, 'AA_' || ?) AND id <= ?");
        taken.bind(1, id).bind(2, id).bind(3, id).bind(4, last);
        taken.step();
    });
    return Reply::json(nlohmann::json{{"pushes", pushes}}.dump());
}

} // namespace quor::server
