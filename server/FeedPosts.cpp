/*
 * Stores each account's stories and reads the latest ones back. Ids only grow, so they serve as
 * the order of posting for both the trim in post() and the list from recent().
 */
#include "server/FeedPosts.h"

namespace quor::server {

FeedPosts::FeedPosts(Database& database, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
}

// Ignores the id and createdMs of the story it is given; the database assigns the one and the
// clock the other.
std::int64_t FeedPosts::post(std::int64_t account, Story story)
{
    std::int64_t id = 0;
    _database.write([&](Database& db) {
        auto insert = db.prepare("INSERT INTO feed_posts (account, type, link, picture, caption, description, "
                                 "message, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, account).bind(2, story.type).bind(3, story.link).bind(4, story.picture);
        insert.bind(5, story.caption).bind(6, story.description).bind(7, story.message).bind(8, _nowMs());
        insert.step();
        // Read inside the write, before the lock is released and another insert can change it.
        id = db.lastInsertId();
        // Comes after the insert, so the new story is among those kept: posting the 101st deletes
        // the oldest.
        auto trim = db.prepare("DELETE FROM feed_posts WHERE account = ? AND id NOT IN "
                               "(SELECT id FROM feed_posts WHERE account = ? ORDER BY id DESC LIMIT ?)");
        trim.bind(1, account).bind(2, account).bind(3, static_cast<std::int64_t>(KeptPerPlayer));
        trim.step();
    });
    return id;
}

std::vector<FeedPosts::Story> FeedPosts::recent(std::int64_t account)
{
    std::vector<Story> stories;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT id, type, link, picture, caption, description, message, created_ms "
                                "FROM feed_posts WHERE account = ? ORDER BY id DESC LIMIT ?");
        query.bind(1, account).bind(2, static_cast<std::int64_t>(ReadAtOnce));
        // The column numbers follow the SELECT list, which is in the order of Story's fields;
        // change all three together.
        while (query.step())
            stories.push_back({query.number(0), query.text(1), query.text(2), query.text(3), query.text(4),
                query.text(5), query.text(6), query.number(7)});
    });
    return stories;
}

} // namespace quor::server
