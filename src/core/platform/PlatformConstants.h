#pragma once

#include <string>
#include <vector>

namespace quor::core {

/// The social network's settings for this build. The application id and secret carry no built-in
/// value: they are empty until the deployment's settings set them at start.
class PlatformConstants {
public:
    static const std::string& appId();
    static void setAppId(std::string id);
    /// Sent only with the request for an application token.
    static const std::string& appSecret();
    static void setAppSecret(std::string secret);

    /// The permissions asked for at sign-on, in the order they are asked.
    static const std::vector<std::string>& FACEBOOK_REQUIREMENTS();
};

} // namespace quor::core
