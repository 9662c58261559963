#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// Uploads the player's own state in a match (read position, date, turn count and seat), as the
/// game holds it at each attempt. The reply is not read. No busy overlay.
class PostPlayerStateCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "post_playerstate_error";

    explicit PostPlayerStateCommand(std::shared_ptr<GameModel> game, Callback onComplete = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::shared_ptr<GameModel> _game;
};

} // namespace quor::solitaire
