#pragma once

#include "engine/serial/Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quor::core {

class SocialNetworkUser;

/// The Facebook network's friend table: friends, users found by queries and placeholders, by
/// network id, with the friends in the order the friend list gave them. Records are shared with
/// every screen, so merging changes what they show.
class FacebookFriendTable {
public:
    using User = std::shared_ptr<SocialNetworkUser>;

    /// Forgets every record and the friend list.
    void reset();

    User find(const std::string& id) const;
    /// The record of that id, made (network "FB", no data) and stored when there is none.
    User recordFor(const std::string& id);
    /// Merges a network object into the record of the id, or makes one from it.
    User merge(const std::string& id, const serial::Value& data);
    /// Merges every row of a user-table reply by its "uid"; the first row's record, or null.
    User mergeRows(const serial::Value& rows);

    void beginFriendList();
    void addFriend(User user) { _friendsArrayList.push_back(std::move(user)); }
    const std::vector<User>& friends() const { return _friendsArrayList; }

    bool initialized() const { return _friendsInitialized; }

private:
    std::map<std::string, User> _friendsHash;
    std::vector<User> _friendsArrayList;
    bool _friendsInitialized = false;
};

} // namespace quor::core
