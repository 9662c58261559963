#pragma once

#include "engine/serial/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::native {

/// Parameters of a web-API call, in the order they go out.
using WebParams = std::vector<std::pair<std::string, std::string>>;

/// The social network's web API as the game calls it: graph calls by path, user-table queries,
/// the delete-object call and dialogs. Every call answers once with (result, failure), exactly one
/// of them meaningful: a failure is never null or undefined, a result is never null on success.
/// It keeps no session store of its own: whoever signs the player in hands it the token.
/// Replies may arrive before the call returns; game thread only.
class ISocialWebApi {
public:
    using Reply = std::function<void(const serial::Value& result, const serial::Value& failure)>;

    /// The parameter that names the token a call is made with.
    static constexpr const char* ACCESS_TOKEN = "access_token";

    virtual ~ISocialWebApi() = default;

    /// Starts a session from a stored access token; none ends it.
    virtual void setSession(std::optional<std::string> accessToken) = 0;
    virtual bool hasSession() const = 0;

    /// A graph call: path such as "/me/friends", method "GET", "POST" or "DELETE". A list reply
    /// arrives as the list itself.
    virtual void api(const std::string& path, const WebParams& params, const std::string& method, Reply reply) = 0;
    /// A user-table query in the network's query language; its rows arrive as a list.
    virtual void fql(const std::string& query, Reply reply) = 0;
    virtual void deleteObject(const std::string& objectId, Reply reply) = 0;
    /// A dialog of the network, such as "send"; its parameters as the network's dialog takes them.
    virtual void ui(const std::string& method, const WebParams& params, Reply reply) = 0;
};

} // namespace quor::native
