#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;

/// Short stories about the player's game for the player's social-network feed: a gem used or
/// won, a game won or over, free coins, quest progress. Each operation decides at once whether a
/// story may go out (one shared rate limit, the posting option, a live social session) and, when
/// it may, builds and posts it half a second later from the state of that moment. Stories are
/// fire and forget: one that cannot be built or posted is dropped without a word.
class FBFeedCommand {
public:
    static constexpr double POST_DELAY_SECONDS = 0.5;
    static constexpr const char* STORY_TYPE = "game";

    /// Base address of the story pictures, ending in "/"; a setting.
    static std::string& BASE_IMAGE_URL();
    /// The game's page on the social network, host and path without a scheme, ending in "?"; a
    /// setting.
    static std::string& LINK_URL();

    static void sendFeedFor_GemSpent(std::int32_t gemId, std::shared_ptr<GameModel> game);
    static void sendFeedFor_GemWon(std::int32_t gemId);
    /// checkTime false: the player asked to share, so the rate limit does not hold it back.
    static void sendFeedFor_GameWon(std::shared_ptr<GameModel> game, bool checkTime);
    static void sendFeedFor_GameOver(std::shared_ptr<GameModel> game);
    static void sendFeedFor_GotCoins();
    static void sendFeedFor_QuestProgress(std::string title, std::string message);

    /// Allows a story, and counts the rate from now, or refuses it and changes nothing.
    static bool isSendFeedOkay(bool checkTime = true);

    /// The key base + "_multi" or "_solo" with the other player's name, the turns, the player's
    /// score and the multiplier in its numbered tokens; empty when it cannot be built.
    static std::string getGameDescription(const std::string& base, const std::shared_ptr<GameModel>& game);
};

} // namespace quor::solitaire
