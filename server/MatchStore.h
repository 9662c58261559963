#pragma once

#include "server/Database.h"
#include "server/Exchange.h"
#include "server/MatchRecord.h"
#include "server/PushRelay.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::server {

/// The matches of the game once made (MatchMaker makes them): the list with its revisions, the
/// game record, the players' states, the turn and the status. Only a match's players and invitees
/// reach it. The server owns both revisions, raising them inside the write that changes the
/// match, and a write that would change nothing (a retried upload) answers the revision it has.
/// Safe to call from any thread: every change is one transaction.
class MatchStore {
public:
    /// The id that the signed-in tutorial uploads to; nothing is kept for it.
    static constexpr const char* SoloUploadId = "singleplayer";
    static constexpr std::size_t MaxStatusBytes = 64;

    /// pushes hears of every change inside its write.
    MatchStore(Database& database, PushRelay& pushes);

    static std::string userId(std::int64_t account) { return MatchRecord::userId(account); }

    /// Every match listed to account that knownRevisions does not name at its revision.
    Reply list(std::int64_t account, const RequestTarget& target);
    /// The list as a JSON array text, for the player's data record.
    std::string listText(std::int64_t account);

    Reply readData(std::int64_t account, const std::string& id);
    /// Answers the blob revision as bare integer text.
    Reply postData(std::int64_t account, const std::string& id, const std::string& body);
    /// The whole turn in one: datablob, player_state, status, nextturnplayers.
    Reply postTurn(std::int64_t account, const std::string& id, const std::string& body);
    Reply join(std::int64_t account, const std::string& id);
    Reply setNextTurn(std::int64_t account, const std::string& id, const std::string& user);
    Reply postState(std::int64_t account, const std::string& id, const std::string& body);
    Reply setStatus(std::int64_t account, const std::string& id, const std::string& status);

private:
    using Change = std::function<Reply(MatchRecord&)>;

    /// Loads the match inside one write, checks that account may reach it, and stores it when
    /// change raised its match revision.
    Reply change(std::int64_t account, const std::string& id, const Change& work);
    std::string profileOf(Database& db, const std::string& user);

    Database& _database;
    PushRelay& _pushes;
};

} // namespace quor::server
