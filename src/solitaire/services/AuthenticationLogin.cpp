/*
 * Forwards each question to the login record held by SolitaireService. It keeps no copy, so after
 * a sign-in change or a reset of that record the next call answers from the current one.
 */
#include "solitaire/services/AuthenticationLogin.h"

#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

std::string AuthenticationLogin::userId() const
{
    return SolitaireService::authentication().getUserId();
}

bool AuthenticationLogin::isLoggedIn() const
{
    return SolitaireService::authentication().isLoggedIn();
}

std::optional<std::string> AuthenticationLogin::socialName() const
{
    const auto user = SolitaireService::authentication().socialNetworkInfo();
    // Null means no social-network user, which callers can tell apart from a user whose name is
    // empty.
    if (!user) {
        return std::nullopt;
    }
    return user->name;
}

std::string AuthenticationLogin::smallPic() const
{
    return SolitaireService::authentication().smallPick();
}

std::string AuthenticationLogin::displayName() const
{
    return SolitaireService::authentication().displayName();
}

} // namespace quor::solitaire
