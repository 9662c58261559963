#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor::server {

/// The people of the social network, who are this server's accounts: everyone is a friend of
/// everyone else. A person's network id is the account number.
class SocialGraph {
public:
    struct Person {
        std::int64_t id = 0;
        std::string name;
        std::int64_t createdMs = 0;
    };

    /// The most a friend list or a score list holds, as on the network.
    static constexpr std::size_t MaxFriends = 5000;

    explicit SocialGraph(Database& database);

    std::optional<Person> person(std::int64_t id);
    /// Everyone but the account, oldest account first.
    std::vector<Person> friendsOf(std::int64_t account);
    /// Those of ids that have an account, in the order given.
    std::vector<Person> people(const std::vector<std::int64_t>& ids);

private:
    Database& _database;
};

} // namespace quor::server
