/*
 * Looks people up in the accounts table. Each public method runs its queries inside one read
 * callback and copies the rows into a result declared outside it, so nothing returned depends on
 * the statement. Single and list lookups share find().
 */
#include "server/SocialGraph.h"

namespace quor::server {
namespace {
std::optional<SocialGraph::Person> find(Database& db, std::int64_t id)
{
    auto query = db.prepare("SELECT name, created_ms FROM accounts WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        return std::nullopt;
    return SocialGraph::Person{id, query.text(0), query.number(1)};
}
} // namespace

SocialGraph::SocialGraph(Database& database) : _database(database)
{
}

std::optional<SocialGraph::Person> SocialGraph::person(std::int64_t id)
{
    std::optional<Person> found;
    _database.read([&](Database& db) { found = find(db, id); });
    return found;
}

std::vector<SocialGraph::Person> SocialGraph::friendsOf(std::int64_t account)
{
    std::vector<Person> friends;
    _database.read([&](Database& db) {
        // Ordering by id before the limit makes the cut predictable: beyond MaxFriends, the
        // accounts with the highest numbers are left out.
        auto query = db.prepare("SELECT id, name, created_ms FROM accounts WHERE id != ? ORDER BY id LIMIT ?");
        query.bind(1, account).bind(2, static_cast<std::int64_t>(MaxFriends));
        while (query.step())
            friends.push_back({query.number(0), query.text(1), query.number(2)});
    });
    return friends;
}

std::vector<SocialGraph::Person> SocialGraph::people(const std::vector<std::int64_t>& ids)
{
    std::vector<Person> found;
    _database.read([&](Database& db) {
        // An id without an account is skipped, so the result can be shorter than ids and must not
        // be matched to it by position. A repeated id gives its person again.
        for (const auto id : ids)
            if (auto person = find(db, id))
                found.push_back(std::move(*person));
    });
    return found;
}

} // namespace quor::server
