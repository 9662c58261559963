#pragma once

#include "server/Database.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor::server {

/// The stories players post to their own feeds, which their friends may read. Only the newest
/// KeptPerPlayer of a player are kept.
class FeedPosts {
public:
    struct Story {
        std::int64_t id = 0;
        std::string type;
        std::string link;
        std::string picture;
        std::string caption;
        std::string description;
        std::string message;
        std::int64_t createdMs = 0;
    };

    static constexpr std::size_t MaxFieldBytes = 4096;
    static constexpr std::size_t KeptPerPlayer = 100;
    static constexpr std::size_t ReadAtOnce = 25;

    FeedPosts(Database& database, std::function<std::int64_t()> nowMs);

    /// The new story's id.
    std::int64_t post(std::int64_t account, Story story);
    /// Newest first, at most ReadAtOnce.
    std::vector<Story> recent(std::int64_t account);

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
