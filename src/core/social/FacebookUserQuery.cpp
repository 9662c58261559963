/*
 * Builds the SELECT statements over the user table by joining ids as text into an IN clause. An
 * empty string in place of a query tells the caller that there is nothing to send.
 */
#include "core/social/FacebookUserQuery.h"

#include <algorithm>
#include <cctype>

namespace quor::core {

namespace {

constexpr const char* friendFields = "uid, profile_update_time, birthday_date, pic_square, username, pic, "
                                     "hometown_location, sex";
constexpr const char* userFields = "uid, profile_update_time, birthday_date, pic_square, pic, hometown_location, sex";

std::string query(const char* fields, const std::string& idList)
{
    return std::string("SELECT ") + fields + " FROM user WHERE uid IN (" + idList + ")";
}

} // namespace

bool FacebookUserQuery::isNetworkId(const std::string& id)
{
    // all_of is true for an empty string, hence the separate test.
    return !id.empty()
        && std::all_of(id.begin(), id.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string FacebookUserQuery::friendsDetails(const std::vector<std::string>& ids)
{
    std::string list;
    for (const auto& id : ids) {
        if (!isNetworkId(id)) {
            continue;
        }
        // The comma depends on the list so far, not on the position, so skipped ids leave no gap:
        // "12", "x", "34" give "12,34".
        list += (list.empty() ? "" : ",") + id;
    }
    return list.empty() ? std::string{} : query(friendFields, list);
}

std::string FacebookUserQuery::singleUser(const std::string& id)
{
    return isNetworkId(id) ? query(userFields, id) : std::string{};
}

} // namespace quor::core
