#pragma once

#include <functional>
#include <string>

namespace quor::solitaire {

/// What a game tells, or asks of, the rooms above the models. The registry and the invitation
/// list fill these slots at start-up; an empty slot does nothing (or answers false).
class GameModelHooks {
public:
    /// The match with that player is over.
    using GameOverWith = std::function<void(const std::string& theirUserId, const std::string& matchId)>;

    static void setGameOverWith(GameOverWith hook);
    /// The match list is sorted again after a turn passes.
    static void setSortMatches(std::function<void()> hook);
    /// The memory-only setting that lays every solo game out from the winnable first-use layout.
    static void setAlwaysWinnable(std::function<bool()> hook);

    static void gameOverWith(const std::string& theirUserId, const std::string& matchId);
    static void sortMatches();
    static bool alwaysWinnable();
};

} // namespace quor::solitaire
