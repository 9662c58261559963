#pragma once

#include "solitaire/commands/service/SocialResponseCommand.h"

namespace quor::solitaire {

/// Deletes one application request on Facebook; the completion gets the network's answer (true
/// when deleted), or none for a player not logged in with Facebook.
class FBDeleteRequest : public SocialResponseCommand {
public:
    FBDeleteRequest(std::string requestId, ResponseCallback onComplete);

protected:
    void run() override;

private:
    std::string _requestId;
};

} // namespace quor::solitaire
