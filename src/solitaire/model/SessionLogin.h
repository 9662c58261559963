#pragma once

#include "solitaire/model/PlayerLogin.h"

namespace quor::solitaire {

/// The login record of the connection layer as the models read it. The application installs
/// one at start-up: PlayerLogin::install(std::make_shared<SessionLogin>()).
class SessionLogin : public PlayerLogin::Source {
public:
    std::string userId() const override;
    bool isLoggedIn() const override;
    std::optional<std::string> socialName() const override;
    std::string smallPic() const override;
    std::string displayName() const override;
};

} // namespace quor::solitaire
