#pragma once

#include "server/Database.h"
#include "server/Exchange.h"

#include <cstdint>
#include <string>

namespace quor::server {

/// Makes matches: invitations, solo games and random requests, which join another user's open
/// match when one fits and open one otherwise. Each is one transaction, so two random requests
/// at once never take the same seat. Safe to call from any thread.
class MatchMaker {
public:
    explicit MatchMaker(Database& database);

    /// From the query: invitedplayer [matchmakingmode=random], matchmakingmode=random
    /// [randomusers], or matchmakingmode=singleplayer. Answers the bare id.
    Reply create(std::int64_t account, const RequestTarget& target);

private:
    Reply createInvitation(std::int64_t account, const std::string& invitee, bool anonymous);
    /// excluded: the creators, comma-separated, whose matches this request must not join.
    Reply pairOrOpen(std::int64_t account, const std::string& excluded);
    Reply createSolo(std::int64_t account);

    Database& _database;
};

} // namespace quor::server
