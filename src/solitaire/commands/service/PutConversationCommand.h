#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;

/// Sends one chat line of a match, percent-encoded into the path (see UriComponent). The reply
/// is not read; the line comes back with the next conversation fetch.
class PutConversationCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "error_put_conversation";

    PutConversationCommand(std::shared_ptr<GameModel> game, std::string text, Callback onComplete = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::shared_ptr<GameModel> _game;
    std::string _text;
};

} // namespace quor::solitaire
