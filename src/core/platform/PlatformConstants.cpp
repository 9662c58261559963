/*
 * Keeps both settings in one function-local static that the setters overwrite. The getters return
 * references to the live strings, so a later set changes what an earlier caller's reference reads;
 * take a copy to keep the old value.
 */
#include "core/platform/PlatformConstants.h"

namespace quor::core {

namespace {
struct Settings {
    std::string appId;
    std::string appSecret;
};

Settings& settings()
{
    static Settings current;
    return current;
}
} // namespace

const std::string& PlatformConstants::appId()
{
    return settings().appId;
}

void PlatformConstants::setAppId(std::string id)
{
    settings().appId = std::move(id);
}

const std::string& PlatformConstants::appSecret()
{
    return settings().appSecret;
}

void PlatformConstants::setAppSecret(std::string secret)
{
    settings().appSecret = std::move(secret);
}

const std::vector<std::string>& PlatformConstants::FACEBOOK_REQUIREMENTS()
{
    static const std::vector<std::string> permissions{"basic_info", "user_location", "publish_actions", "read_requests",
        "user_games_activity", "friends_games_activity"};
    return permissions;
}

} // namespace quor::core
