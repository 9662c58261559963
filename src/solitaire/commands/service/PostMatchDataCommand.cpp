/*
 * Supplies the two parts of a game upload that are particular to this request: send posts the
 * game's current record, and readRevision takes the new revision out of the answer.
 */
#include "solitaire/commands/service/PostMatchDataCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ReplyFields.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/services/SolitaireService.h"

#include <string>

namespace quor::solitaire {

PostMatchDataCommand::PostMatchDataCommand(std::shared_ptr<GameModel> game, Callback onComplete)
    : GameUploadCommand(std::move(game), std::move(onComplete), Mode::Normal)
{
}

void PostMatchDataCommand::send(ReplyFn onReply, ReplyFn onError)
{
    // The explicit this-> is needed because the local variable hides the accessor of the same
    // name.
    auto& game = this->game();
    // The last argument is a plain number as text, the same bare form that readRevision expects.
    SolitaireService::request()->postMatchData(
        game.id(), game.gameBlob().toValue(), std::move(onReply), std::move(onError), std::to_string(nextRevision()));
}

// The reply is the bare revision.
std::optional<std::uint32_t> PostMatchDataCommand::readRevision(const serial::Value& reply) const
{
    return ReplyFields::revision(reply);
}

} // namespace quor::solitaire
