#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

class GameModel;
class IGameTable;
class PopupModel;

/// At the head, on the player's turn, nothing can be moved and the stock is empty. Offers the one
/// way out a gem would give (selling the gem when the player has none), lets a two-player match
/// pass or forfeit, ends a match in which both are stuck with a visit to the slot machine, and
/// ends a solo game. Offers that come back (forfeit, a purchase started) show again on the same
/// command; the close button completes it and the player stays on the table.
class CommandNoMoreMoves : public AbstractGameCommand {
public:
    /// Fewer coins than this, and no gem of the kind: the offer does not speak of buying.
    static constexpr std::int32_t BUY_WORDING_COINS = 100;
    static constexpr std::int32_t NO_GEM = -1;

    CommandNoMoreMoves(std::shared_ptr<GameModel> game, std::weak_ptr<IGameTable> table, Callback onComplete);

    /// The configured price of a gem, by gem id; 0 for an id without one.
    static std::int32_t gemPrice(std::int32_t gemId);

protected:
    void onCreate() override;
    void run() override;

private:
    struct Choice {
        std::string label;
        void (CommandNoMoreMoves::*handler)();
    };

    std::int32_t usableGem() const;
    bool buyWording() const;
    void showSoloPopup();
    void showTwoPlayerPopup();
    void showGemOffer(const char* plainKey, const char* buyKey, const Choice& other);
    std::shared_ptr<PopupModel> makePopup(const std::string& message, const std::vector<Choice>& choices);
    std::string gameType() const;
    void report(const char* action) const;

    void dismiss();
    void forfeit();
    void useGem();
    void spendGem();
    void pass();
    void stalemate();
    void quit();
    void soloQuit();

    std::shared_ptr<GameModel> _game;
    std::weak_ptr<IGameTable> _table;
    std::int32_t _gem = NO_GEM;
};

} // namespace quor::solitaire
