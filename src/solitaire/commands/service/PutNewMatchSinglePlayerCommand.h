#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <functional>
#include <memory>

namespace quor::solitaire {

class GameModel;

/// Deals a new solo game on the device, makes it the solo game and the game on screen, and
/// registers it with the server, whose id the game and its match record then take. Completes
/// without waiting for the match list. Every attempt deals afresh. A guest's game keeps the id
/// "singleplayer".
class PutNewMatchSinglePlayerCommand : public AbstractServiceCommand {
public:
    using DealFunction = std::function<void(GameModel&)>;

    static constexpr const char* ERROR_MESSAGE_ID = "match_create_error_single_player";
    static constexpr const char* SUCCESS_EVENT = "match_create_success_singleplayer";
    static constexpr const char* OFFLINE_RESPONSE = "singleplayer";

    explicit PutNewMatchSinglePlayerCommand(Callback onComplete, DealFunction dealFunction = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    DealFunction _customDealFunction;
    std::shared_ptr<GameModel> _game;
};

} // namespace quor::solitaire
