#pragma once

#include "server/Database.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor::server {

/// The achievement pages each player has reached, by address; reaching one twice keeps the first.
class Achievements {
public:
    struct Earned {
        std::int64_t id = 0;
        std::string url;
        std::int64_t createdMs = 0;
    };

    static constexpr std::size_t MaxUrlBytes = 2048;
    /// Far more than the game has pieces and decks; beyond it a post is refused.
    static constexpr std::size_t MaxPerPlayer = 1000;

    Achievements(Database& database, std::function<std::int64_t()> nowMs);

    /// False when the player already holds MaxPerPlayer others.
    bool post(std::int64_t account, const std::string& url);
    /// Oldest first.
    std::vector<Earned> of(std::int64_t account);

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
