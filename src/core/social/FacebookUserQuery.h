#pragma once

#include <string>
#include <vector>

namespace quor::core {

/// The user-table queries of the Facebook network. Only ids made of digits enter a query, so no
/// other text ever reaches the query language.
class FacebookUserQuery {
public:
    static bool isNetworkId(const std::string& id);
    /// The details of those friends; empty when no id is usable.
    static std::string friendsDetails(const std::vector<std::string>& ids);
    /// One user's details; empty when the id is not usable.
    static std::string singleUser(const std::string& id);
};

} // namespace quor::core
