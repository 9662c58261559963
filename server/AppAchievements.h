#pragma once

#include "server/Database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::server {

/// The achievement pages the game has registered with the social network, by address, each with
/// the place it takes in the game's list. Registering an address again moves it to its new place.
class AppAchievements {
public:
    struct Page {
        std::int64_t id = 0;
        std::string url;
        std::int64_t displayOrder = 0;
    };

    /// Far more than the game has pieces and decks; beyond it a new address is refused.
    static constexpr std::size_t MaxPages = 1000;

    AppAchievements(Database& database, std::function<std::int64_t()> nowMs);

    /// The page's id, or nothing when MaxPages others are registered.
    std::optional<std::int64_t> put(const std::string& url, std::int64_t displayOrder);
    /// False when no page has that address.
    bool remove(const std::string& url);
    /// By place, then by age.
    std::vector<Page> all();

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
