/*
 * Keeps one shared record for each network id in a map, and beside it an ordered list of those
 * that are friends. New data is merged into the record already stored, so whoever holds its
 * pointer sees the change without asking again.
 */
#include "core/social/FacebookFriendTable.h"

#include "core/social/SocialNetwork.h"
#include "core/social/SocialNetworkUser.h"

namespace quor::core {

void FacebookFriendTable::reset()
{
    _friendsHash.clear();
    _friendsArrayList.clear();
    _friendsInitialized = false;
}

FacebookFriendTable::User FacebookFriendTable::find(const std::string& id) const
{
    const auto found = _friendsHash.find(id);
    return found == _friendsHash.end() ? nullptr : found->second;
}

FacebookFriendTable::User FacebookFriendTable::recordFor(const std::string& id)
{
    if (auto user = find(id)) {
        return user;
    }
    auto user = std::make_shared<SocialNetworkUser>(SocialNetwork::FACEBOOK, id);
    _friendsHash[id] = user;
    return user;
}

FacebookFriendTable::User FacebookFriendTable::merge(const std::string& id, const serial::Value& data)
{
    if (auto user = find(id)) {
        user->parse(data);
        return user;
    }
    auto user = std::make_shared<SocialNetworkUser>(SocialNetwork::FACEBOOK, id, data);
    _friendsHash[id] = user;
    return user;
}

FacebookFriendTable::User FacebookFriendTable::mergeRows(const serial::Value& rows)
{
    if (!rows.isArray()) {
        return nullptr;
    }
    User first;
    for (const auto& row : rows.asArray()) {
        const auto uid = row.get("uid");
        if (!uid.toBool()) {
            continue;
        }
        auto user = merge(uid.toText(), row);
        if (!first) {
            first = user;
        }
    }
    return first;
}

void FacebookFriendTable::beginFriendList()
{
    // Set before any friend is added, so a friend list that turns out empty still counts as
    // loaded. The map is left alone: records made earlier by queries or as placeholders are reused
    // by the merges that follow.
    _friendsInitialized = true;
    _friendsArrayList.clear();
}

} // namespace quor::core
