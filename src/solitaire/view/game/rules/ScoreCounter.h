#pragma once

#include <cstdint>
#include <string>

namespace quor::core {
class QuorvaneCurrencyModel;
}

namespace quor::solitaire {

class GameModel;

/// Scores one card move of each kind, with the per-move amounts of the server's configuration
/// (read anew at every move). A move that scores adds to the run, the player's and the turn's
/// scores and writes a score animation in a step of its own; a positive one also counts towards
/// the turn's multiplier. Made by the table for its game, which must outlive it.
class ScoreCounter {
public:
    explicit ScoreCounter(GameModel& game) : _game(game) { }

    /// The amount of the latest scored move; 0 when it scored nothing.
    std::int32_t lastScoreAmount = 0;

    void scoreTableauToFountain(const std::string& cardId);
    void scoreWasteToFountain(const std::string& cardId);
    void scoreKingToEmpty(const std::string& cardId);
    void scoreWasteToTableau(const std::string& cardId);
    void scoreFoundationToTableau(const std::string& cardId);

private:
    void score(const std::string& cardId, std::int32_t amount);
    static const core::QuorvaneCurrencyModel& amounts();

    GameModel& _game;
};

} // namespace quor::solitaire
