#pragma once

#include "solitaire/commands/service/GameUploadCommand.h"

namespace quor::solitaire {

/// Uploads a game's record alone, leaving the status, the next player and the match list as
/// they are. For the order and failure rules that all uploads share see GameUploadCommand.
class PostMatchDataCommand : public GameUploadCommand {
public:
    explicit PostMatchDataCommand(std::shared_ptr<GameModel> game, Callback onComplete = {});

protected:
    void send(ReplyFn onReply, ReplyFn onError) override;
    std::optional<std::uint32_t> readRevision(const serial::Value& reply) const override;
};

} // namespace quor::solitaire
