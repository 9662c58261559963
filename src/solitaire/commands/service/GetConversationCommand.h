#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire {

class GameModel;
class MatchModel;

/// Downloads the chat lines of a match from the first line the server has not yet confirmed to
/// this device (fixed when the command is made, and kept for every attempt), stores each at its
/// place in the game's chat and sorts the chat by time. More lines than the server's count
/// allows are logged and kept. A reply that is not a count and a list of lines is a failed
/// attempt.
class GetConversationCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "error_get_conversation";

    explicit GetConversationCommand(std::shared_ptr<MatchModel> matchModel, Callback onComplete = {});

    std::int32_t startindex() const { return _startindex; }

protected:
    void run() override;

private:
    struct Line {
        std::string sender;
        std::string message;
        double timestamp = 0;
    };
    struct Reply {
        std::int32_t total = 0;
        std::vector<Line> lines;
    };

    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
    /// Nothing when the reply lacks the shape read here.
    std::optional<Reply> read(const serial::Value& reply) const;

    std::shared_ptr<MatchModel> _matchModel;
    std::shared_ptr<GameModel> _game;
    std::int32_t _startindex;
};

} // namespace quor::solitaire
