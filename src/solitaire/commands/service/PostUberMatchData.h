#pragma once

#include "solitaire/commands/service/GameUploadCommand.h"

namespace quor::solitaire {

/// Uploads a whole turn of a game: its record, the player's own state, the status and who plays
/// next. The listed match takes the game's status, and the list its new order, as soon as an
/// attempt goes out. For the order and failure rules that all uploads share see GameUploadCommand.
class PostUberMatchData : public GameUploadCommand {
public:
    explicit PostUberMatchData(std::shared_ptr<GameModel> game, Callback onComplete = {}, Mode mode = Mode::Normal);

    /// The body of an attempt, as the game stands now.
    static serial::Value body(GameModel& game);

protected:
    void send(ReplyFn onReply, ReplyFn onError) override;
    std::optional<std::uint32_t> readRevision(const serial::Value& reply) const override;
};

} // namespace quor::solitaire
