#pragma once

#include "solitaire/commands/service/SocialResponseCommand.h"

namespace quor::solitaire {

/// Reads the player's pending application requests (the gifts between friends) from Facebook;
/// the completion gets the list, or none for a player not logged in with Facebook.
class FPGetPendingRequests : public SocialResponseCommand {
public:
    FPGetPendingRequests(std::string filter, ResponseCallback onComplete);

protected:
    void run() override;

private:
    std::string _filter;
};

} // namespace quor::solitaire
