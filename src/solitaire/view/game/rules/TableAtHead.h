#pragma once

#include "solitaire/model/submodels/CardAccountant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::solitaire {

class GameModel;

/// Reads a game's table as of the head of its history: piles, the card at a position, faces and
/// a card's place. Moves are recorded at the head, so their reads must come from there too; at
/// my cursor the game may still show an older table (a replay under way, the other player's seat).
class TableAtHead {
public:
    explicit TableAtHead(const GameModel& game) : _game(game) { }

    std::int32_t length(const std::string& pileId) const;
    bool isEmpty(const std::string& pileId) const { return length(pileId) == 0; }
    /// Throws std::out_of_range for an empty position.
    const std::string& cardAt(const std::string& pileId, std::int32_t position) const;
    std::optional<std::string> topCard(const std::string& pileId) const;
    bool isFaceUp(const std::string& pileId, std::int32_t position) const;
    /// Throws std::out_of_range for a card the game does not hold.
    const CardAccountant::Place& placeOf(const std::string& cardId) const;
    bool isFaceUp(const std::string& cardId) const;
    bool isTop(const std::string& cardId) const;

private:
    const GameModel& _game;
};

} // namespace quor::solitaire
