#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::server {

/// The one form of the network's query language that the game sends: a selection of user fields
/// for users named by id, "SELECT f, ... FROM user WHERE uid IN (1, 2)" or "... WHERE uid = 1".
/// Anything else is refused with a reason; ids come out as numbers, so no query text ever reaches
/// the database.
class SocialQuery {
public:
    static constexpr std::size_t MaxQueryBytes = 16 * 1024;
    static constexpr std::size_t MaxIds = 1000;

    struct UserQuery {
        /// In the order asked, each known to fieldKnown().
        std::vector<std::string> fields;
        /// In the order asked, repeats left out.
        std::vector<std::int64_t> ids;
    };

    struct Parsed {
        std::optional<UserQuery> query;
        /// Why the text was refused, when it was.
        std::string error;
    };

    static Parsed parse(std::string_view text);
    /// The user fields a query may select (lower case, as the network names them).
    static bool fieldKnown(std::string_view field);
};

} // namespace quor::server
