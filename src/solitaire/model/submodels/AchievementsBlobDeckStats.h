#pragma once

#include "core/model/ModelParser.h"
#include "solitaire/model/submodels/CountMaps.h"

#include <cstdint>

namespace quor::solitaire {

/// What happened in play within one story deck, the counters that its quests read.
class AchievementsBlobDeckStats : public core::ModelParser {
public:
    std::int32_t firstTurnFlipWins = 0;
    std::int32_t numGames = 0;
    std::int32_t numWins = 0;
    std::int32_t score = 0;
    std::int32_t streak = 0;
    /// Piece index to done.
    FlagMap deckCompletion;
    CountMap gemCount;
    /// Wins against (in solo games: as) that user.
    CountMap numWinsWith;
    /// Card id to times placed on the tableau.
    CountMap plants;
    CountMap plantsOfSuit;
    /// Card id to times moved to a foundation.
    CountMap retires;
    CountMap retiresOfSuit;
    CountMap streakWith;

    QUOR_FIELDS(AchievementsBlobDeckStats, (),
        (firstTurnFlipWins, numGames, numWins, score, streak, deckCompletion, gemCount, numWinsWith, plants,
            plantsOfSuit, retires, retiresOfSuit, streakWith))

    /// Empties the eight maps; the five counters stay.
    void clearMaps();
};

} // namespace quor::solitaire
