#pragma once

#include "server/Database.h"
#include "server/Exchange.h"

#include <cstdint>
#include <string>

namespace quor::server {

/// A player's wallet and progress, each kept as the opaque JSON text the game sent, with a
/// revision that every save raises. One never saved reads as the empty text at revision 0.
class PlayerData {
public:
    struct Blob {
        std::string body;
        std::int64_t revision = 0;
    };

    explicit PlayerData(Database& database);

    /// kind is "currency" or "achievements"; the reply holds the text and "<kind>RevId".
    Reply get(std::int64_t account, const std::string& kind);
    /// Stores the body when it is JSON; answers the new revision.
    Reply post(std::int64_t account, const std::string& kind, const std::string& body);
    /// Both blobs in one record, with an empty match list for the game server to fill.
    Reply all(std::int64_t account);

    static bool isKind(const std::string& kind);

private:
    static Blob read(Database& db, std::int64_t account, const std::string& kind);

    Database& _database;
};

} // namespace quor::server
