#pragma once

#include <memory>

namespace quor::core {
class ISocialNetworkInterface;
}

namespace quor::solitaire {

/// The social network that the social commands talk to: the platform's, and only while the
/// player is logged in with Facebook. Null otherwise, and then a social command completes at once.
class FacebookSocialNetwork {
public:
    static std::shared_ptr<core::ISocialNetworkInterface> current();
};

} // namespace quor::solitaire
