/*
 * Answers from one shared login or a static guest. A reference from source may end with the next
 * install, so it must not be kept.
 */
#include "solitaire/model/PlayerLogin.h"

namespace quor::solitaire {

namespace {
std::shared_ptr<PlayerLogin::Source>& installed()
{
    static std::shared_ptr<PlayerLogin::Source> login;
    return login;
}
} // namespace

void PlayerLogin::install(std::shared_ptr<Source> login)
{
    installed() = std::move(login);
}

const PlayerLogin::Source& PlayerLogin::source()
{
    static const Fixed guest;
    if (const auto& login = installed()) {
        return *login;
    }
    return guest;
}

} // namespace quor::solitaire
