#pragma once

#include "solitaire/commands/service/AbstractNewMatchCommand.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quor::solitaire {

/// Asks the server's match-making for a random opponent. When the server seats the player in a
/// match someone else opened, that match's game goes on screen as it is; otherwise the new match
/// is dealt and uploaded as an invitation's is. Pauses the match-list poller and leaves it paused:
/// whoever needs it starts it again.
class PutNewMatchRandom : public AbstractNewMatchCommand {
public:
    static constexpr const char* ERROR_MESSAGE_ID = "match_create_error_random";
    static constexpr const char* SUCCESS_EVENT = "match_create_success_random";
    static constexpr const char* NOT_LISTED_INFO = "didn't find our new match, calling get matches again";
    /// The seat of a player who joined a match that someone else opened.
    static constexpr std::int32_t JOINED_PLAYER_INDEX = 1;

    explicit PutNewMatchRandom(Callback onComplete);

    /// The users that the next random requests ask not to be paired with; none at start.
    static void setRandomUserIds(std::vector<std::string> list);
    static const std::optional<std::vector<std::string>>& randomUserIds() { return sRandomUserIds(); }

protected:
    void run() override;
    void onListed(const std::shared_ptr<MatchModel>& match) override;

private:
    static std::optional<std::vector<std::string>>& sRandomUserIds();

    std::shared_ptr<GameModel> _game;
};

} // namespace quor::solitaire
