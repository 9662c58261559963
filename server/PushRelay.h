#pragma once

#include "server/Database.h"
#include "server/Exchange.h"
#include "server/MatchRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quor::server {

/// The push service: the messages waiting for each registered device, and the poll that hands
/// them over. A push goes to the other players of a match on a hand-over, at a game's end and on
/// a chat line, to every device they registered, queued inside the same write as the change.
///
/// The device asks about once a second with
///   POST /push/poll   body {"device":"<id>"}
/// where id is the device's own push id, as the platform hands it to the game, without the "GG_"
/// or "AA_" that the game puts in front when it registers it; the id is the device's credential,
/// so it travels in the body and is never logged. The answer comes at once:
///   {"pushes":["<payload>",…]}
/// oldest first, at most MaxPerPoll, and empty when nothing waits. What a poll hands over is gone
/// from the queue: it is never delivered again. A payload is compact JSON with string values free
/// of quotes: {"msg":…,"from":"<sender's digits>","matchID":…,"kind":"turn"|"end"|"chat","id":…};
/// id rises with every push the server makes, so no two payloads are the same.
class PushRelay {
public:
    /// A device that misses more loses the oldest.
    static constexpr std::int64_t MaxPendingPerDevice = 50;
    static constexpr std::int64_t MaxPerPoll = 20;
    /// Shorter ids are guessable and never polled.
    static constexpr std::size_t MinDeviceIdBytes = 16;
    static constexpr std::size_t MaxChatBytesShown = 120;

    PushRelay(Database& database, std::function<std::int64_t()> nowMs);

    /// Inside the write that turned before into after, on behalf of caller: pushes a game's end or
    /// a hand-over to someone other than the caller.
    void matchChanged(Database& db, const MatchRecord& before, const MatchRecord& after, std::int64_t caller);
    /// Inside the write that stored the line.
    void chatLine(Database& db, const MatchRecord& match, std::int64_t caller, std::string_view line);

    Reply poll(const std::string& body);

    /// The statuses that end a game.
    static bool isEnding(std::string_view status);

private:
    void queue(
        Database& db, const MatchRecord& match, std::int64_t caller, std::string_view kind, const std::string& text);
    static std::string senderName(Database& db, std::int64_t caller);

    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
