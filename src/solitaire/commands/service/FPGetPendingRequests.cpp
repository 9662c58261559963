/*
 * Asks the current Facebook network for the requests that match the stored filter and hands the
 * reply to the inherited onReply; with no network it finishes without a call.
 */
#include "solitaire/commands/service/FPGetPendingRequests.h"

#include "core/social/ISocialNetworkInterface.h"
#include "solitaire/commands/service/FacebookSocialNetwork.h"

namespace quor::solitaire {

FPGetPendingRequests::FPGetPendingRequests(std::string filter, ResponseCallback onComplete)
    : SocialResponseCommand(std::move(onComplete)), _filter(std::move(filter))
{
}

void FPGetPendingRequests::run()
{
    const auto network = FacebookSocialNetwork::current();
    if (!network) {
        done();
        return;
    }
    network->getAllRequests(_filter, keep(&FPGetPendingRequests::onReply));
}

} // namespace quor::solitaire
