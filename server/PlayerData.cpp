#include "server/PlayerData.h"

#include <nlohmann/json.hpp>

namespace quor::server {
namespace {
using status::BadRequest;
constexpr const char* Currency = "currency";
constexpr const char* Achievements = "achievements";

std::string revisionKey(const std::string& kind)
{
    return kind + "RevId";
}
} // namespace

PlayerData::PlayerData(Database& database) : _database(database)
{
}

bool PlayerData::isKind(const std::string& kind)
{
    return kind == Currency || kind == Achievements;
}

PlayerData::Blob PlayerData::read(Database& db, std::int64_t account, const std::string& kind)
{
    auto query = db.prepare("SELECT body, revision FROM player_blobs WHERE account = ? AND kind = ?");
    query.bind(1, account).bind(2, kind);
    if (!query.step())
        return {};
    return {query.text(0), query.number(1)};
}

Reply PlayerData::get(std::int64_t account, const std::string& kind)
{
    Blob blob;
    _database.read([&](Database& db) { blob = read(db, account, kind); });
    return Reply::json(nlohmann::json{{kind, blob.body}, {revisionKey(kind), blob.revision}}.dump());
}

Reply PlayerData::post(std::int64_t account, const std::string& kind, const std::string& body)
{
    if (!nlohmann::json::accept(body))
        return Reply::error(BadRequest, "the body is not JSON text");
    std::int64_t revision = 0;
    _database.write([&](Database& db) {
        revision = read(db, account, kind).revision + 1;
        auto upsert = db.prepare("INSERT INTO player_blobs (account, kind, body, revision) VALUES (?, ?, ?, ?) "
                                 "ON CONFLICT (account, kind) DO UPDATE SET body = excluded.body, "
                                 "revision = excluded.revision");
        upsert.bind(1, account).bind(2, kind).bind(3, body).bind(4, revision);
        upsert.step();
    });
    return Reply::json(nlohmann::json{{revisionKey(kind), revision}}.dump());
}

Reply PlayerData::all(std::int64_t account)
{
    Blob currency;
    Blob achievements;
    _database.read([&](Database& db) {
        currency = read(db, account, Currency);
        achievements = read(db, account, Achievements);
    });
    // The game server fills in the matches.
    return Reply::json(nlohmann::json{{Currency, currency.body}, {revisionKey(Currency), currency.revision},
        {Achievements, achievements.body}, {revisionKey(Achievements), achievements.revision},
        {"matches", nlohmann::json::array()}}
                           .dump());
}

} // namespace quor::server
