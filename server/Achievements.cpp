/*
 * Keeps a list of page addresses per account in one table: post adds an address unless the account
 * holds it or is full, and of reads the list back in id order.
 */
#include "server/Achievements.h"

namespace quor::server {

Achievements::Achievements(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

bool Achievements::post(std::int64_t account, const std::string& url)
{
    bool stored = true;
    _database.write([&](Database& db) {
        auto held = db.prepare("SELECT count(*), sum(url = ?) FROM social_achievements WHERE account = ?");
        held.bind(1, url).bind(2, account);
        held.step();
        const bool known = held.number(1) > 0;
        // Tested before the limit, so a player with 1000 pages can still post a held address again
        // and get true.
        if (known)
            return;
        // Counts the rows before the insert, so the 1000th page is stored and the 1001st refused.
        if (held.number(0) >= static_cast<std::int64_t>(MaxPerPlayer)) {
            stored = false;
            return;
        }
        auto insert = db.prepare("INSERT INTO social_achievements (account, url, created_ms) VALUES (?, ?, ?)");
        insert.bind(1, account).bind(2, url).bind(3, _nowMs());
        insert.step();
    });
    return stored;
}

std::vector<Achievements::Earned> Achievements::of(std::int64_t account)
{
    std::vector<Earned> earned;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT id, url, created_ms FROM social_achievements WHERE account = ? ORDER BY id");
        query.bind(1, account);
        while (query.step())
            earned.push_back({query.number(0), query.text(1), query.number(2)});
    });
    return earned;
}

} // namespace quor::server
