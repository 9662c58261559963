#pragma once

#include "solitaire/model/PlayerLogin.h"

namespace quor::solitaire {

/// The models' view of the signed-in player, read from the game's login record each time.
/// Installed with PlayerLogin::install at start-up.
class AuthenticationLogin : public PlayerLogin::Source {
public:
    std::string userId() const override;
    bool isLoggedIn() const override;
    std::optional<std::string> socialName() const override;
    std::string smallPic() const override;
    std::string displayName() const override;
};

} // namespace quor::solitaire
