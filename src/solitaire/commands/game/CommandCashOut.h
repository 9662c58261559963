#pragma once

#include "engine/runtime/Signal.h"
#include "solitaire/commands/game/AbstractGameCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;
class IGameTable;

/// Turns the cash-out recorded at the player's cursor into coins: credits the wallet, saves it,
/// plays the coin bar's cash-out and completes when the player has closed its popup. Every
/// device that replays the step credits its own wallet, but only once: a cash-out this device
/// has already paid (see CashOutLedger) completes at once without coins or popup. The posts run
/// on their own; when the table goes before the popup closes, the command never completes.
class CommandCashOut : public AbstractGameCommand {
public:
    CommandCashOut(std::shared_ptr<GameModel> game, std::weak_ptr<IGameTable> table, Callback onComplete);

protected:
    void run() override;

private:
    void onWalletPosted();
    void onCashoutComplete();

    std::shared_ptr<GameModel> _game;
    std::weak_ptr<IGameTable> _table;
    Connection _cashoutComplete;
};

} // namespace quor::solitaire
