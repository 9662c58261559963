#pragma once

#include "server/Database.h"
#include "server/SocialGraph.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quor::server {

/// One score for each player of the game, which every friend may read; a new post replaces the
/// old score, higher or lower.
class Scores {
public:
    struct Entry {
        SocialGraph::Person person;
        std::int32_t score = 0;
    };

    Scores(Database& database, std::function<std::int64_t()> nowMs);

    void post(std::int64_t account, std::int32_t score);
    /// Highest first, at most SocialGraph::MaxFriends.
    std::vector<Entry> all();

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
