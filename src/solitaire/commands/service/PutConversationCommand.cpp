/*
 * Posts one chat line to the game's match and, on any reply, has the unsent games sent again
 * before it completes. An error goes to fail without that resend.
 */
#include "solitaire/commands/service/PutConversationCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/commands/service/UriComponent.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

PutConversationCommand::PutConversationCommand(std::shared_ptr<GameModel> game, std::string text, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _game(std::move(game)), _text(std::move(text))
{
}

void PutConversationCommand::run()
{
    // _text stays unencoded, and each attempt encodes it exactly once. Storing the encoded form
    // would encode it again on a retry, turning "%" into "%25" and then "%2525".
    SolitaireService::request()->putConversation(_game->id(), UriComponent::encode(_text),
        _game->matchModel().isRandom(), keep(&PutConversationCommand::onReply), keep(&PutConversationCommand::onError));
}

void PutConversationCommand::onReply(const serial::Value& /*reply*/)
{
    UnsentGames::resendAll();
    done();
}

void PutConversationCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
