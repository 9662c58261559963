/*
 * Empties the flag map by itself and the count maps in one loop, which a further CountMap member
 * must join.
 */
#include "solitaire/model/submodels/AchievementsBlobDeckStats.h"

namespace quor::solitaire {

void AchievementsBlobDeckStats::clearMaps()
{
    deckCompletion.flags.clear();
    for (auto* map : {&gemCount, &numWinsWith, &plants, &plantsOfSuit, &retires, &retiresOfSuit, &streakWith}) {
        map->counts.clear();
    }
}

} // namespace quor::solitaire
