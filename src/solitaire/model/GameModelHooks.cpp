/*
 * Keeps one process-wide set of callbacks through which game code reaches higher layers without
 * depending on them. Setting a hook replaces the earlier one, and calls on an empty slot are
 * skipped.
 */
#include "solitaire/model/GameModelHooks.h"

namespace quor::solitaire {

namespace {
struct Slots {
    GameModelHooks::GameOverWith gameOverWith;
    std::function<void()> sortMatches;
    std::function<bool()> alwaysWinnable;
};

// Constructed on first use, so a hook can be set even during static initialisation of another
// source file.
Slots& slots()
{
    static Slots held;
    return held;
}
} // namespace

void GameModelHooks::setGameOverWith(GameOverWith hook)
{
    slots().gameOverWith = std::move(hook);
}

void GameModelHooks::setSortMatches(std::function<void()> hook)
{
    slots().sortMatches = std::move(hook);
}

void GameModelHooks::setAlwaysWinnable(std::function<bool()> hook)
{
    slots().alwaysWinnable = std::move(hook);
}

void GameModelHooks::gameOverWith(const std::string& theirUserId, const std::string& matchId)
{
    if (slots().gameOverWith) {
        slots().gameOverWith(theirUserId, matchId);
    }
}

void GameModelHooks::sortMatches()
{
    if (slots().sortMatches) {
        slots().sortMatches();
    }
}

bool GameModelHooks::alwaysWinnable()
{
    // The slot is tested first, since calling an empty std::function throws.
    return slots().alwaysWinnable && slots().alwaysWinnable();
}

} // namespace quor::solitaire
