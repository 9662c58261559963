#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace quor::solitaire {

class DeckPuzzlePieceModel;

/// The one evaluator of the current story deck's quests. The table and the game-flow commands
/// report the local player's play events here; the quest views read a piece's progress.
/// All operations are static, on the game thread. At present the events record nothing and
/// evaluate no rule, the glow map is empty and every piece reads as having no progress.
class AchievementTracker {
public:
    /// [progress, target] of a quest.
    using Progress = std::pair<std::int32_t, std::int32_t>;
    /// Called as (piece, old fraction, new fraction) while an event raises a quest's progress.
    using ProgressionChange = std::function<void(const DeckPuzzlePieceModel&, double, double)>;

    AchievementTracker() = delete;

    static void onPlant(const std::string& cardId);
    static void onRetire(const std::string& cardId);
    static void onRescue(const std::string& cardId);
    /// After cards were turned from my deck; the quests see my waste's new top card.
    static void onFlip();
    static void onReveal(const std::string& cardId);
    static void onScore(std::int32_t amount);
    static void onGem(std::int32_t gemId);
    static void onFirstTurn();
    static void onWin();
    static void onLose();

    static Progress getProgress(std::int32_t deckIndex, std::int32_t pieceIndex);
    /// Card id to the event name of an open quest that the card can advance.
    static std::map<std::string, std::string> getCardsThatSatisfyRequirements();
    static void setForceFullScanForCompletion();
    /// An empty handler clears it. The table sets its own while it is on screen.
    static void setOnQuestProgressionChangeCB(ProgressionChange handler);
};

} // namespace quor::solitaire
