/*
 * Brings the game record of one match up to date from the server. run sends a request only when
 * SolitaireModel calls the match out of date. onReply checks the reply's record and revision, then
 * chooses: a game on the device that is ahead of the record gets takeRevisionOnly, anything else
 * is parsed in full by the game models. Both successful ways let UnsentGames resend before
 * completing; a malformed or unreadable record goes to onError as a failed attempt.
 */
#include "solitaire/commands/service/GetMatchDataCommand.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ReplyFields.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

GetMatchDataCommand::GetMatchDataCommand(std::shared_ptr<MatchModel> matchModel, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _matchModel(std::move(matchModel))
{
}

void GetMatchDataCommand::run()
{
    const auto id = _matchModel->id.value_or("");
    if (!SolitaireModel::isMatchOutOfDate(id, false)) {
        done();
        return;
    }
    SolitaireService::request()->getMatchData(
        id, keep(&GetMatchDataCommand::onReply), keep(&GetMatchDataCommand::onError));
}

// A guest's empty answer reads as an empty record at revision 0.
std::optional<serial::Value> GetMatchDataCommand::recordOf(const serial::Value& reply) const
{
    if (!reply.isObject()) {
        return std::nullopt;
    }
    const auto data = reply.get("dataBlob");
    if (data.isUndefined() && currentLogin().empty()) {
        return serial::Value::object();
    }
    if (!data.isString() && !data.isObject()) {
        return std::nullopt;
    }
    try {
        auto record = core::QuorvaneService::parseResponse(data);
        return record.isObject() ? std::optional(record) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void GetMatchDataCommand::onReply(const serial::Value& given)
{
    // A guest is answered on the device with the empty text.
    const auto reply = given.isString() && currentLogin().empty() ? serial::Value::object() : given;
    const auto record = recordOf(reply);
    const auto revisionField = reply.isObject() ? reply.get("blobRevisionId") : serial::Value();
    // Only a guest's missing revision defaults to 0. For a signed-in player the missing field goes
    // to ReplyFields::revision, and no value from there fails the attempt.
    const auto revision = revisionField.isUndefined() && currentLogin().empty() ? std::optional<std::uint32_t>(0)
                                                                                : ReplyFields::revision(revisionField);
    if (!record || !revision) {
        onError(serial::Value());
        return;
    }
    auto& games = *SolitaireModel::gameModels();
    const auto id = _matchModel->id.value_or("");
    // Only a game already on the device can be ahead of the record; without one the record is
    // parsed directly.
    if (games.hasGame(id)) {
        const auto game = games.getGame(_matchModel);
        if (isBehind(*game, *record)) {
            takeRevisionOnly(*game, *revision, *record);
            UnsentGames::resendAll();
            done();
            return;
        }
    }
    try {
        games.parse(*revision, *record, _matchModel);
    } catch (const std::exception& error) {
        core::Log::warn("GetMatchDataCommand cannot read the record of [", id, "]: ", error.what());
        onError(serial::Value());
        return;
    }
    UnsentGames::resendAll();
    done();
}

void GetMatchDataCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

// History only grows, so a record with fewer steps or turns was written before the device's.
bool GetMatchDataCommand::isBehind(const GameModel& game, const serial::Value& record) const
{
    const auto head = record.get("moveHead");
    if (head.isUndefined()) {
        return false;
    }
    const auto& held = game.gameBlob();
    const auto recordHead = head.toInt32();
    // moveHead decides first: a record at 12 is behind a game at 15, one at 16 is not. At equal
    // heads the turns decide, so 15 with three turns is behind 15 with four.
    if (recordHead != held.moveHead) {
        return recordHead < held.moveHead;
    }
    const auto turns = record.get("playeruparray");
    return turns.isArray() && turns.asArray().size() < held.playeruparray.size();
}

void GetMatchDataCommand::takeRevisionOnly(GameModel& game, std::uint32_t revision, const serial::Value& record)
{
    auto& blob = game.gameBlob();
    // The revision is taken whatever the status says, and without a dispatch of its own.
    blob.blobRevisionId = static_cast<std::int32_t>(revision);
    const auto status = record.get("status");
    const auto theirQuit
        = game.theirPlayerIndex() == 0 ? GameModel::STATUS_PLAYER_1_QUIT : GameModel::STATUS_PLAYER_2_QUIT;
    // When theirPlayerIndex is 0, STATUS_PLAYER_1_QUIT and STATUS_DONE pass; STATUS_PLAYER_2_QUIT,
    // other statuses and a missing one leave the game's status alone.
    if (!status.isString() || (status.asString() != theirQuit && status.asString() != GameModel::STATUS_DONE)) {
        return;
    }
    // The status is set before the dispatch, so listeners see the new one; an unchanged status is
    // not announced.
    if (blob.status != status.asString()) {
        blob.status = status.asString();
        game.onChange.dispatch(game);
    }
}

} // namespace quor::solitaire
