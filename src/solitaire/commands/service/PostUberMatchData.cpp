/*
 * Gathers a whole turn into one request body and updates the listed match right after handing the
 * request over. The body is built from the live game on each send, so a retry carries whatever the
 * game holds by then. The revision comes back inside an object, from which readRevision takes it.
 */
#include "solitaire/commands/service/PostUberMatchData.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ReplyFields.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <string>

namespace quor::solitaire {

PostUberMatchData::PostUberMatchData(std::shared_ptr<GameModel> game, Callback onComplete, Mode mode)
    : GameUploadCommand(std::move(game), std::move(onComplete), mode)
{
}

serial::Value PostUberMatchData::body(GameModel& game)
{
    auto& match = game.matchModel();
    // The turn is read from the game, not from the listed match. While the other seat is vacant
    // there is no id to send, and UNKNOWN_USER takes its place.
    const auto next
        = game.isMyTurn() ? MatchModel::getMyUserId() : match.getTheirUserId().value_or(MatchModel::UNKNOWN_USER);
    auto body = serial::Value::object();
    auto& fields = body.asObject();
    fields.set("datablob", game.gameBlob().toValue());
    fields.set("player_state", game.getMyPlayerState()->toValue());
    fields.set("status", game.getStatus());
    fields.set("nextturnplayers", next);
    return body;
}

void PostUberMatchData::send(ReplyFn onReply, ReplyFn onError)
{
    auto& game = this->game();
    // Built in the shape that readRevision takes apart: a next revision of 8 gives
    // {"blobRevisionId":"8"}, with the number in quotes.
    const auto canned = R"({"blobRevisionId":")" + std::to_string(nextRevision()) + R"("})";
    SolitaireService::request()->postUberMatchData(
        game.id(), body(game), game.matchModel().isRandom(), std::move(onReply), std::move(onError), canned);

    // The list shows the new status while the upload is out.
    auto& matches = *SolitaireModel::matches();
    // A game whose match is not in the list is uploaded all the same; only the list update is
    // skipped. The status is set before the sort, so that the new order can reflect it.
    if (matches.hasMatch(game.id())) {
        matches.getMatchModel(game.id())->status = game.getStatus();
        matches.sort();
    }
}

std::optional<std::uint32_t> PostUberMatchData::readRevision(const serial::Value& reply) const
{
    // Anything but an object yields no revision, and get is not called on it.
    return reply.isObject() ? ReplyFields::revision(reply.get("blobRevisionId")) : std::nullopt;
}

} // namespace quor::solitaire
