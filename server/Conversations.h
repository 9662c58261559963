#pragma once

#include "server/Database.h"
#include "server/Exchange.h"
#include "server/PushRelay.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quor::server {

/// The chat of each match: lines in the order they arrived, each with its sender and a time stamp
/// in milliseconds that rises strictly within the match even when the clock stands still or steps
/// back. Only the match's players and invitee reach it; the sender is always the caller. Each line
/// raises the match's message count and its match revision in the same write.
class Conversations {
public:
    static constexpr std::size_t MaxMessageBytes = 2000;
    /// A full match refuses further lines rather than growing without bound.
    static constexpr std::int64_t MaxLinesPerMatch = 5000;

    /// Pushes no line.
    Conversations(Database& database, std::function<std::int64_t()> nowMs);
    /// pushes hears of every line inside its write.
    Conversations(Database& database, PushRelay& pushes, std::function<std::int64_t()> nowMs);

    /// startIndex is the query value, or empty for the whole chat.
    Reply read(std::int64_t account, const std::string& id, const std::string& startIndex);
    /// message is the decoded path segment: UTF-8, non-empty, at most MaxMessageBytes.
    Reply post(std::int64_t account, const std::string& id, const std::string& message);

    /// Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool isUtf8(const std::string& text);

private:
    Database& _database;
    /// None when lines are pushed to nobody.
    PushRelay* _pushes = nullptr;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
