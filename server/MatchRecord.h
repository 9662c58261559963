#pragma once

#include "server/Database.h"
#include "server/Exchange.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::server {

/// One match as one row of the matches table. The game record and every player's state are the
/// opaque JSON texts the game sent; the server only keeps the seats, the turn and the revisions.
struct MatchRecord {
    static constexpr const char* Manual = "manual";
    static constexpr const char* Random = "random";
    static constexpr const char* Solo = "singleplayer";
    static constexpr const char* NotSet = "notset";
    static constexpr const char* Done = "done";
    /// A next player meaning "whoever takes the other seat".
    static constexpr const char* Unknown = "unknown";
    static constexpr std::size_t Seats = 2;

    std::int64_t id = 0;
    std::int64_t creator = 0;
    std::string mode = Manual;
    /// In the pool that random requests pair from: a random request's match with a seat vacant.
    bool open = false;
    std::string status = NotSet;
    std::string blob;
    std::int64_t blobRevision = 0;
    std::int64_t matchRevision = 1;
    std::int64_t conversationCount = 0;
    std::vector<std::string> players;
    std::vector<std::string> invited;
    std::vector<std::string> nextTurn;
    /// User id to the JSON text of that player's state.
    std::map<std::string, std::string> states;
    /// User id to the digest of that player's last accepted record upload, so that a retry
    /// arriving after the other player moved is known for what it is.
    std::map<std::string, std::string> lastUploads;

    /// "FB_" and the account's digits.
    static std::string userId(std::int64_t account);
    static std::optional<std::int64_t> accountOf(const std::string& userId);
    /// A non-negative decimal number of at most 18 digits, nothing else.
    static std::optional<std::int64_t> parseNumber(std::string_view text);
    /// The answer to a match id that names no match.
    static Reply noSuchMatch();
    /// Why the account may not read or change the match (none, a non-player), or nothing when it
    /// may: its players and its invitee.
    static std::optional<Reply> refusal(const std::optional<MatchRecord>& match, std::int64_t account);
    static std::vector<std::string> split(const std::string& text, char separator);

    /// Only inside a read or a write of db.
    static std::optional<MatchRecord> load(Database& db, std::int64_t id);
    /// Runs work over the match of that id inside one write transaction and answers its reply;
    /// a malformed id, a missing match and a caller who may not change it are answered without it.
    static Reply changeInWrite(Database& database, std::int64_t account, const std::string& id,
        const std::function<Reply(Database&, MatchRecord&)>& work);
    /// Inserts a new row and fills id.
    void insert(Database& db);
    void update(Database& db) const;
    /// Lists the match to account from now on.
    void addMember(Database& db, std::int64_t account) const;

    bool isPlayer(const std::string& user) const;
    bool isInvited(const std::string& user) const;
    bool isDone() const { return status == Done; }
    /// The other player or invitee than user, if there is one.
    std::optional<std::string> opponentOf(const std::string& user) const;
    /// Seats user, moving them from the invitees, and hands them an "unknown" turn.
    void seat(const std::string& user);
    /// The record as the match list shows it; profiles is user id to profile record JSON.
    std::string toJson(const std::map<std::string, std::string>& profiles) const;
};

} // namespace quor::server
