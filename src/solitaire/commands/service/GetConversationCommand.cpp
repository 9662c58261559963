/*
 * Fetches the chat lines a match's game is missing and puts them into that game. run asks for the
 * lines from _startindex on; read turns the reply into a checked Reply or nothing, and onReply
 * either fails the attempt or stores the lines, sorts the chat, lets UnsentGames resend and
 * completes. A guest's answer becomes an empty Reply and goes the same way.
 */
#include "solitaire/commands/service/GetConversationCommand.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ReplyFields.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

// _game is looked up through the member, since the parameter has been moved from by then;
// _matchModel, _game and _startindex must stay declared in this order.
GetConversationCommand::GetConversationCommand(std::shared_ptr<MatchModel> matchModel, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)),
      _matchModel(std::move(matchModel)),
      _game(SolitaireModel::gameModels()->getGame(_matchModel)),
      _startindex(_game->getConfirmedMessageCount())
{
}

void GetConversationCommand::run()
{
    SolitaireService::request()->getConversation(_matchModel->id.value_or(""), _startindex,
        keep(&GetConversationCommand::onReply), keep(&GetConversationCommand::onError));
}

// A guest is answered on the device with the empty text: no lines.
std::optional<GetConversationCommand::Reply> GetConversationCommand::read(const serial::Value& reply) const
{
    if (reply.isString() && currentLogin().empty()) {
        return Reply{};
    }
    if (!reply.isObject()) {
        return std::nullopt;
    }
    const auto total = reply.get("conversationMessageCount");
    const auto list = reply.get("conversation");
    if (total.isUndefined() && list.isUndefined() && currentLogin().empty()) {
        return Reply{};
    }
    const auto count = ReplyFields::count(total);
    if (!count || !list.isArray()) {
        return std::nullopt;
    }
    Reply read{*count, {}};
    for (const auto& item : list.asArray()) {
        const auto sender = item.isObject() ? ReplyFields::text(item.get("sender")) : std::nullopt;
        const auto message = item.isObject() ? ReplyFields::text(item.get("message")) : std::nullopt;
        const auto timestamp = item.isObject() ? ReplyFields::number(item.get("timestamp")) : std::nullopt;
        // One unreadable line rejects the whole reply. Nothing has been stored at this point, so
        // the game's chat is untouched.
        if (!sender || !message || !timestamp) {
            return std::nullopt;
        }
        read.lines.push_back({*sender, *message, *timestamp});
    }
    return read;
}

void GetConversationCommand::onReply(const serial::Value& reply)
{
    const auto read = this->read(reply);
    if (!read) {
        onError(serial::Value());
        return;
    }
    const auto received = static_cast<std::int64_t>(read->lines.size());
    // With _startindex 5 and three lines, expected is 8: a total of 7 is logged, yet the lines
    // still go to positions 5, 6 and 7. A total of 8 or more passes silently.
    const auto expected = static_cast<std::int64_t>(_startindex) + received;
    if (expected > read->total) {
        core::Log::error("Bad message count, expected [", expected, "] received [", read->total, "]");
    }
    auto position = _startindex;
    for (const auto& line : read->lines) {
        _game->recieveMessage(position++, line.sender, line.message, line.timestamp);
    }
    _game->sortMessages();
    UnsentGames::resendAll();
    done();
}

void GetConversationCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
