/*
 * Stores and reads the chat lines of a match. Both ways in go through MatchRecord, which decides
 * whether the account may use the match. Lines are numbered by position, and the match's
 * conversationCount is both the total and the position of the next line, so the insert and the new
 * count must stay together. A posted line also raises the match revision and, where a push relay
 * is present, is passed on to it.
 */
#include "server/Conversations.h"

#include "server/MatchRecord.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace quor::server {
namespace {
using status::BadRequest;
using status::Conflict;

constexpr unsigned char AsciiEnd = 0x80;
constexpr unsigned char TwoByteLead = 0xC2;
constexpr unsigned char ThreeByteLead = 0xE0;
constexpr unsigned char SurrogateLead = 0xED;
constexpr unsigned char FourByteLead = 0xF0;
constexpr unsigned char LastFourByteLead = 0xF4;

// 0 for a byte that cannot start a character.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < AsciiEnd)
        return 1;
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin overlong forms.
    if (lead < TwoByteLead)
        return 0;
    if (lead < ThreeByteLead)
        return 2;
    if (lead < FourByteLead)
        return 3;
    return lead <= LastFourByteLead ? 4 : 0;
}

// The leads whose second byte must be narrower shut out overlong forms, surrogates and
// everything past U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    constexpr unsigned char LowestAfterThreeByteLead = 0xA0;
    constexpr unsigned char HighestAfterSurrogateLead = 0x9F;
    constexpr unsigned char LowestAfterFourByteLead = 0x90;
    constexpr unsigned char HighestAfterLastLead = 0x8F;
    // E0 80 AF would be an overlong "/" and fails because 0x80 is below 0xA0; ED A0 80 would be
    // the surrogate U+D800 and fails because 0xA0 is above 0x9F.
    switch (lead) {
    case ThreeByteLead:
        return second >= LowestAfterThreeByteLead;
    case SurrogateLead:
        return second <= HighestAfterSurrogateLead;
    case FourByteLead:
        return second >= LowestAfterFourByteLead;
    case LastFourByteLead:
        return second <= HighestAfterLastLead;
    default:
        return true;
    }
}
} // namespace

Conversations::Conversations(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

// Keeps the relay's address, not a copy, so the relay must outlive this object.
Conversations::Conversations(Database& database, PushRelay& pushes, std::function<std::int64_t()> nowMs)
    : _database(database), _pushes(&pushes), _nowMs(std::move(nowMs))
{
}

bool Conversations::isUtf8(const std::string& text)
{
    constexpr unsigned char ContinuationMask = 0xC0;
    constexpr unsigned char Continuation = 0x80;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const auto length = sequenceLength(lead);
        // Refuses a character cut off by the end of the text before its missing bytes are read: E2
        // 82 alone needs three bytes and has two.
        if (length == 0 || index + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next)
            if ((static_cast<unsigned char>(text[index + next]) & ContinuationMask) != Continuation)
                return false;
        // The loop above has already shown that the second byte is a continuation byte, so only
        // the narrower ranges are left to test.
        if (length > 1 && !secondByteFits(lead, static_cast<unsigned char>(text[index + 1])))
            return false;
        index += length;
    }
    return true;
}

Reply Conversations::read(std::int64_t account, const std::string& id, const std::string& startIndex)
{
    const auto matchId = MatchRecord::parseNumber(id);
    if (!matchId)
        return MatchRecord::noSuchMatch();
    // An empty start index means the whole chat, while text that is not a number is refused.
    const auto start = startIndex.empty() ? std::optional<std::int64_t>(0) : MatchRecord::parseNumber(startIndex);
    if (!start)
        return Reply::error(BadRequest, "startindex is not a number");
    Reply reply;
    _database.read([&](Database& db) {
        const auto match = MatchRecord::load(db, *matchId);
        if (auto refused = MatchRecord::refusal(match, account)) {
            reply = std::move(*refused);
            return;
        }
        auto lines = nlohmann::json::array();
        // The start index limits the lines but not the reported count. With 5 lines and start 3,
        // the reply holds positions 3 and 4 and a count of 5, which is the start index for the
        // next read.
        auto query = db.prepare("SELECT sender, message, timestamp_ms FROM conversation_lines WHERE match = ? "
                                "AND position >= ? ORDER BY position");
        query.bind(1, *matchId).bind(2, *start);
        while (query.step())
            lines.push_back({{"sender", query.text(0)}, {"message", query.text(1)},
                {"timestamp", std::to_string(query.number(2))}});
        reply = Reply::json(
            nlohmann::json{{"conversationMessageCount", match->conversationCount}, {"conversation", lines}}.dump());
    });
    return reply;
}

Reply Conversations::post(std::int64_t account, const std::string& id, const std::string& message)
{
    if (message.empty() || message.size() > MaxMessageBytes)
        return Reply::error(BadRequest, fmt::format("a chat line holds 1 to {} bytes", MaxMessageBytes));
    if (!isUtf8(message))
        return Reply::error(BadRequest, "a chat line is UTF-8 text");
    return MatchRecord::changeInWrite(_database, account, id, [&](Database& db, MatchRecord& match) {
        if (match.conversationCount >= MaxLinesPerMatch)
            return Reply::error(Conflict, "the chat of this match is full");
        auto last = db.prepare("SELECT MAX(timestamp_ms) FROM conversation_lines WHERE match = ?");
        last.bind(1, match.id);
        // MAX over no rows still yields one row, holding NULL, so a step that succeeds does not
        // prove there is an earlier line.
        const bool any = last.step() && !last.isNull(0);
        // Timestamps rise strictly within a match even if the clock stands still or goes back:
        // after a line at 5000, one posted at 4990 is stamped 5001.
        const auto stamp = any ? std::max(_nowMs(), last.number(0) + 1) : _nowMs();
        auto insert = db.prepare("INSERT INTO conversation_lines (match, position, sender, message, timestamp_ms) "
                                 "VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, match.id)
            .bind(2, match.conversationCount)
            .bind(3, MatchRecord::userId(account))
            .bind(4, message)
            .bind(5, stamp);
        insert.step();
        // Raised only after the insert, which used the old count as the line's position.
        ++match.conversationCount;
        ++match.matchRevision;
        match.update(db);
        // The shared row writer leaves the count to the chat, its only writer.
        auto count = db.prepare("UPDATE matches SET conversation_count = ? WHERE id = ?");
        count.bind(1, match.conversationCount).bind(2, match.id);
        count.step();
        // Comes last, so the relay gets the match with the new line already counted.
        if (_pushes)
            _pushes->chatLine(db, match, account, message);
        return Reply::text("");
    });
}

} // namespace quor::server
