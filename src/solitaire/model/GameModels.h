#pragma once

#include "solitaire/model/GameModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quor::solitaire {

/// The games of the player, one per match, found by match id. Asking for the game of a fresh
/// match whose first turn is mine deals it, wherever the asking happens. The solo game lives
/// under "singleplayer", also after the server gave its match an id.
class GameModels {
public:
    static constexpr const char* SINGLE_PLAYER_KEY = "singleplayer";
    using CustomDeal = std::function<void(GameModel&)>;

    /// Merges a record fetched from the server into the match's game, or makes the game from it;
    /// then the game takes the server's revision. Throws what the merge throws, and then neither
    /// the game nor its revision has changed.
    std::shared_ptr<GameModel> parse(
        std::uint32_t blobRevisionId, const serial::Value& data, const std::shared_ptr<MatchModel>& matchModel);
    bool hasGame(const std::string& matchId) const { return _games.contains(matchId); }
    std::shared_ptr<GameModel> getGame(const std::shared_ptr<MatchModel>& matchModel);
    /// A new solo game in place of the last one, whose listeners are dropped.
    std::shared_ptr<GameModel> getSinglePlayerGame(bool alwaysWinnable = false, const CustomDeal& customDeal = {});

private:
    static std::string keyOf(const MatchModel& matchModel);

    std::map<std::string, std::shared_ptr<GameModel>> _games;
};

} // namespace quor::solitaire
