/*
 * Forwards each question to the authentication object of SolitaireService when it is asked and
 * stores nothing, so each answer reflects what that object reports then.
 */
#include "solitaire/model/SessionLogin.h"

#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

std::string SessionLogin::userId() const
{
    return SolitaireService::authentication().getUserId();
}

bool SessionLogin::isLoggedIn() const
{
    return SolitaireService::authentication().isLoggedIn();
}

std::optional<std::string> SessionLogin::socialName() const
{
    const auto user = SolitaireService::authentication().socialNetworkInfo();
    // Without a social-network user there is no name to read, so the answer is empty.
    if (!user) {
        return std::nullopt;
    }
    return user->name;
}

std::string SessionLogin::smallPic() const
{
    return SolitaireService::authentication().smallPick();
}

std::string SessionLogin::displayName() const
{
    return SolitaireService::authentication().displayName();
}

} // namespace quor::solitaire
