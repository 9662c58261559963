#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// Tells the server who plays next in the game's match: the player while the game says it is the
/// player's turn, else the other player ("unknown" while the other seat is vacant).
class PutNextTurnCommand : public AbstractServiceCommand {
public:
    static constexpr const char* ERROR_MESSAGE_ID = "put_nextturn_error";
    static constexpr const char* OFFLINE_RESPONSE = "OK";

    PutNextTurnCommand(std::shared_ptr<GameModel> gameModel, Callback onComplete);

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::shared_ptr<GameModel> _gameModel;
};

} // namespace quor::solitaire
