/*
 * Takes play events and progress queries through static methods. The events leave no trace and the
 * queries give fixed answers; only the two setters write to the state shared through state().
 */
#include "solitaire/view/game/quest/AchievementTracker.h"

namespace quor::solitaire {

namespace {

struct TrackerState {
    AchievementTracker::ProgressionChange onProgress;
    bool fullScanCompletion = true;
};

// Built on the first call, so it is ready even for a setter that runs during static
// initialization.
TrackerState& state()
{
    static TrackerState held;
    return held;
}

// The target is 1 rather than 0, so dividing progress by target gives 0.
const AchievementTracker::Progress NO_PROGRESS{0, 1};

} // namespace

void AchievementTracker::onPlant(const std::string& /*cardId*/)
{
}

void AchievementTracker::onRetire(const std::string& /*cardId*/)
{
}

void AchievementTracker::onRescue(const std::string& /*cardId*/)
{
}

void AchievementTracker::onFlip()
{
}

void AchievementTracker::onReveal(const std::string& /*cardId*/)
{
}

void AchievementTracker::onScore(std::int32_t /*amount*/)
{
}

void AchievementTracker::onGem(std::int32_t /*gemId*/)
{
}

void AchievementTracker::onFirstTurn()
{
}

void AchievementTracker::onWin()
{
}

void AchievementTracker::onLose()
{
}

AchievementTracker::Progress AchievementTracker::getProgress(std::int32_t /*deckIndex*/, std::int32_t /*pieceIndex*/)
{
    return NO_PROGRESS;
}

std::map<std::string, std::string> AchievementTracker::getCardsThatSatisfyRequirements()
{
    return {};
}

void AchievementTracker::setForceFullScanForCompletion()
{
    state().fullScanCompletion = true;
}

// One handler is held at a time, and a new one replaces it.
void AchievementTracker::setOnQuestProgressionChangeCB(ProgressionChange handler)
{
    state().onProgress = std::move(handler);
}

} // namespace quor::solitaire
