/*
 * Checks the login first and only then asks the platform for its network. Nothing is cached, so a
 * command that calls this on each attempt notices a logout between two of them.
 */
#include "solitaire/commands/service/FacebookSocialNetwork.h"

#include "core/platform/IPlatform.h"
#include "core/service/Authentication.h"
#include "core/social/SocialNetwork.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

std::shared_ptr<core::ISocialNetworkInterface> FacebookSocialNetwork::current()
{
    const auto& login = SolitaireService::authentication();
    if (!login.isLoggedIn() || login.loginNetwork() != core::SocialNetwork::FACEBOOK) {
        return nullptr;
    }
    const auto platform = core::Platform::current();
    return platform ? platform->socialNetwork() : nullptr;
}

} // namespace quor::solitaire
