/*
 * Asks the server for the player's progress and stores it in the achievements model. run puts up
 * the loading view and sends the request; whichever of onReply and onError answers takes the view
 * down first. onReply then decodes the record, stores it with its revision and completes, while an
 * error or an unreadable record ends in fail.
 */
#include "solitaire/commands/service/GetAchievementsCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

namespace {
// Another record's shape: the guest's progress re-reads an empty record.
constexpr const char* GUEST_REPLY = R"({"id":"guest","revisionId":0})";
} // namespace

GetAchievementsCommand::GetAchievementsCommand(Callback onComplete) : AbstractServiceCommand(std::move(onComplete))
{
}

void GetAchievementsCommand::run()
{
    ServiceCommandView::showLoading();
    SolitaireService::request()->getAchievements(
        keep(&GetAchievementsCommand::onReply), keep(&GetAchievementsCommand::onError), std::string(GUEST_REPLY));
}

void GetAchievementsCommand::onReply(const serial::Value& response)
{
    ServiceCommandView::hideLoading();
    const auto reply = core::QuorvaneService::parseResponse(response);
    try {
        auto record = PlayerDataSync::record(reply, "achievements");
        // GUEST_REPLY has neither key read here: its record comes back undefined, is replaced by
        // an empty object, and is stored at revision 0.
        if (record.isNullish()) {
            record = serial::Value::object();
        }
        SolitaireModel::achievements()->parse(PlayerDataSync::revision(reply, "achievementsRevId"), record);
    } catch (const std::exception& problem) {
        fail(MESSAGE_ID, std::string(problem.what()));
        return;
    }
    done();
}

void GetAchievementsCommand::onError(const serial::Value& error)
{
    ServiceCommandView::hideLoading();
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
