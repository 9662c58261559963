/*
 * Counts the matches that wait for the player and passes the number to the game service and to the
 * device's icon. report() also sends the push device id, once the platform has supplied it.
 * Failures are ignored throughout.
 */
#include "app/BadgeCount.h"

#include "core/service/IQuorvaneNotification.h"
#include "core/service/IQuorvanePushNotification.h"
#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DeviceUtil.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::app {

namespace {

using quor::solitaire::MatchModel;

bool waitsForPlayer(MatchModel& match)
{
    if (match.isSinglePlayer()) {
        return false;
    }
    // A random match counts before its first game record: the other side is already there.
    if (match.blobRevisionId <= 0 && !match.isRandom()) {
        return false;
    }
    // A match with both a turn and unread chat still counts once.
    return match.isMyTurn() || match.getUnreadMessageCount() > 0;
}

void ignoreReply(const serial::Value&)
{
}

} // namespace

std::int32_t BadgeCount::count(const std::vector<std::shared_ptr<MatchModel>>& matches)
{
    std::int32_t waiting = 0;
    for (const auto& match : matches) {
        if (match && waitsForPlayer(*match)) {
            ++waiting;
        }
    }
    return waiting;
}

void BadgeCount::report()
{
    // Elsewhere than on Android and iOS nothing is counted or sent.
    const auto& os = core::DeviceUtil::os();
    if (os != core::DeviceUtil::ANDROID && os != core::DeviceUtil::IOS) {
        return;
    }
    const auto& matches = quor::solitaire::SolitaireModel::matches();
    if (!matches || matches->models.empty()) {
        return;
    }
    // A count of zero is passed on as well, so that it takes the place of an earlier number.
    const auto waiting = count(matches->models);
    auto request = quor::solitaire::SolitaireService::request();
    if (request) {
        request->postBadgeCount(waiting, ignoreReply, ignoreReply);
    }
    // Each service is looked up and tested separately, so a missing game service does not keep the
    // icon from being set.
    if (auto notifications = core::QuorvaneServiceLocator::quorvaneNotification()) {
        notifications->setBadgeNumber(waiting);
    }
    auto push = core::QuorvaneServiceLocator::quorvanePushNotification();
    if (!push) {
        return;
    }
    push->getDeviceId([](const std::string& deviceId) {
        // The request is fetched anew, because the device id may arrive after report() has
        // returned. The callback captures nothing, so it does not depend on report()'s locals.
        if (auto later = quor::solitaire::SolitaireService::request()) {
            later->postDeviceID(deviceId, ignoreReply, ignoreReply);
        }
    });
}

} // namespace quor::app
