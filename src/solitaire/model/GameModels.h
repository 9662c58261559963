#pragma once

#include "solitaire/model/GameModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quor::solitaire {

/// The games of the player, one per match, found by match id. Asking for the game of a fresh
/// match whose first turn is mine deals it, wherever the asking happens. A new solo game lives
/// under "singleplayer" until the server gives its match an id (fileUnder).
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
    /// Files a held game under a new match id, in place of whatever that id held, so that the
    /// listed match finds this game instead of making one of its own.
    void fileUnder(const std::shared_ptr<GameModel>& game, const std::string& matchId);

private:
    static std::string keyOf(const MatchModel& matchModel);

    std::map<std::string, std::shared_ptr<GameModel>> _games;
    std::weak_ptr<GameModel> _lastSolo;
};

} // namespace quor::solitaire
