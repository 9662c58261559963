#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <cstddef>
#include <string>

namespace quor::solitaire {

/// Joins a match to which the player was invited, and adds the player to the listed record at
/// once, so that the screens see the seat before the next list poll.
class PutJoinMatchCommand : public AbstractServiceCommand {
public:
    static constexpr const char* ERROR_MESSAGE_ID = "error_join_match";
    static constexpr const char* OFFLINE_RESPONSE = "OK";
    static constexpr const char* ALREADY_SEATED_ERROR
        = "trying to join a match and you're already a player or there are two players already";
    static constexpr std::size_t MAX_PLAYERS = 2;

    PutJoinMatchCommand(std::string matchId, Callback onComplete);

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::string _matchId;
};

} // namespace quor::solitaire
