/*
 * Maintains the game-wide list of achievement pages, one row per address with a display order. The
 * lookup, the limit check and the write of put share one database callback, as do the delete and
 * its row count in remove.
 */
#include "server/AppAchievements.h"

namespace quor::server {

AppAchievements::AppAchievements(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

std::optional<std::int64_t> AppAchievements::put(const std::string& url, std::int64_t displayOrder)
{
    std::optional<std::int64_t> id;
    _database.write([&](Database& db) {
        auto known = db.prepare("SELECT id FROM app_achievements WHERE url = ?");
        known.bind(1, url);
        // A known address keeps its id and created_ms and adds no row, so it can be moved even
        // when the list is full.
        if (known.step()) {
            id = known.number(0);
            auto update = db.prepare("UPDATE app_achievements SET display_order = ? WHERE id = ?");
            update.bind(1, displayOrder).bind(2, *id);
            update.step();
            return;
        }
        auto count = db.prepare("SELECT count(*) FROM app_achievements");
        count.step();
        if (count.number(0) >= static_cast<std::int64_t>(MaxPages))
            return;
        auto insert = db.prepare("INSERT INTO app_achievements (url, display_order, created_ms) VALUES (?, ?, ?)");
        insert.bind(1, url).bind(2, displayOrder).bind(3, _nowMs());
        insert.step();
        id = db.lastInsertId();
    });
    return id;
}

bool AppAchievements::remove(const std::string& url)
{
    bool removed = false;
    _database.write([&](Database& db) {
        auto erase = db.prepare("DELETE FROM app_achievements WHERE url = ?");
        erase.bind(1, url);
        erase.step();
        // changes() reports on the latest write of the same connection, so it must directly follow
        // the DELETE.
        auto changes = db.prepare("SELECT changes()");
        changes.step();
        removed = changes.number(0) > 0;
    });
    return removed;
}

std::vector<AppAchievements::Page> AppAchievements::all()
{
    std::vector<Page> pages;
    _database.read([&](Database& db) {
        // Pages may share a display_order; the id then settles their order, lower first.
        auto query = db.prepare("SELECT id, url, display_order FROM app_achievements ORDER BY display_order, id");
        while (query.step())
            pages.push_back({query.number(0), query.text(1), query.number(2)});
    });
    return pages;
}

} // namespace quor::server
