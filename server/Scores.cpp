#include "server/Scores.h"

namespace quor::server {

Scores::Scores(Database& database, std::function<std::int64_t()> nowMs) : _database(database), _nowMs(std::move(nowMs))
{
}

void Scores::post(std::int64_t account, std::int32_t score)
{
    _database.write([&](Database& db) {
        auto upsert = db.prepare("INSERT INTO social_scores (account, score, updated_ms) VALUES (?, ?, ?) "
                                 "ON CONFLICT (account) DO UPDATE SET score = excluded.score, "
                                 "updated_ms = excluded.updated_ms");
        upsert.bind(1, account).bind(2, static_cast<std::int64_t>(score)).bind(3, _nowMs());
        upsert.step();
    });
}

std::vector<Scores::Entry> Scores::all()
{
    std::vector<Entry> entries;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT a.id, a.name, a.created_ms, s.score FROM social_scores s "
                                "JOIN accounts a ON a.id = s.account ORDER BY s.score DESC, a.id LIMIT ?");
        query.bind(1, static_cast<std::int64_t>(SocialGraph::MaxFriends));
        while (query.step())
            entries.push_back(
                {{query.number(0), query.text(1), query.number(2)}, static_cast<std::int32_t>(query.number(3))});
    });
    return entries;
}

} // namespace quor::server
