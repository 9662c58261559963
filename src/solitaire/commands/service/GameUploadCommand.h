#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"
#include "solitaire/commands/service/GameUploadQueue.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace quor::solitaire {

class GameModel;

/// What the uploads of a game's record share. Only one upload of a game is out at a time; the
/// others wait in line and each sends the game as it stands when its turn comes, so a slow
/// upload can never overwrite a later one. An attempt after a failure first reads the server's
/// record and drops the upload when the server is already past the revision the game holds
/// (the lost reply was stored, or the other player has moved since). The game's revision never
/// goes down. When the player gives up on an upload, the game is remembered as unsent
/// (UnsentGames) and goes out again once the server answers. With a completion, an attempt
/// shows the busy overlay until its reply or failure.
class GameUploadCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "post_match_error";

    enum class Mode {
        Normal,
        /// A quiet resend of a game given up earlier: it reads the server first, tries once,
        /// and leaves the game unsent on a failure, without asking the player.
        Resend,
    };

    GameUploadCommand(std::shared_ptr<GameModel> game, Callback onComplete, Mode mode);

protected:
    using ReplyFn = std::function<void(const serial::Value&)>;

    void run() final;
    void done() override;
    void onDispose() override;

    /// The endpoint call of one attempt, after the record's date and score were brought up to now.
    virtual void send(ReplyFn onReply, ReplyFn onError) = 0;
    /// The revision the reply gives, or nothing for a reply of the wrong shape.
    virtual std::optional<std::uint32_t> readRevision(const serial::Value& reply) const = 0;

    GameModel& game() { return *_game; }
    /// The game's revision plus one, as a guest's canned reply gives it.
    std::uint32_t nextRevision() const;

private:
    void attempt();
    void sendNow();
    void onServerRecord(const serial::Value& reply);
    void onSent(const serial::Value& reply);
    void onFailed(const serial::Value& error);
    void answered();
    void showOverlay();
    void hideOverlay();

    std::shared_ptr<GameModel> _game;
    Mode _mode;
    bool _showsOverlay;
    bool _checkFirst;
    bool _answered = false;
    bool _ended = false;
    std::unique_ptr<GameUploadQueue::Place> _place;
};

} // namespace quor::solitaire
