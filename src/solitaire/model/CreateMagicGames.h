#pragma once

namespace quor::solitaire {

class GameModel;

/// A deal in a fixed order for testers: the same cards in the same places every time, with no
/// attempt to make the game winnable. Handed to the solo-game factory as its custom deal.
class CreateMagicGames {
public:
    /// Deals the given empty game and ends the deal.
    static void deal(GameModel& game);
};

} // namespace quor::solitaire
