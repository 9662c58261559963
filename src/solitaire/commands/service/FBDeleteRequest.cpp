/*
 * Sends one delete call with the stored request id through the current Facebook network and hands
 * the reply to the inherited onReply; with no network it finishes without a call.
 */
#include "solitaire/commands/service/FBDeleteRequest.h"

#include "core/social/ISocialNetworkInterface.h"
#include "solitaire/commands/service/FacebookSocialNetwork.h"

namespace quor::solitaire {

FBDeleteRequest::FBDeleteRequest(std::string requestId, ResponseCallback onComplete)
    : SocialResponseCommand(std::move(onComplete)), _requestId(std::move(requestId))
{
}

void FBDeleteRequest::run()
{
    const auto network = FacebookSocialNetwork::current();
    if (!network) {
        done();
        return;
    }
    network->deleteRequest(_requestId, keep(&FBDeleteRequest::onReply));
}

} // namespace quor::solitaire
