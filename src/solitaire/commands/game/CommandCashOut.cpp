/*
 * Pays the cash-out recorded in the game into the wallet and then shows it on the table. The
 * ledger entry, the credit, the post and the animation follow in that order, and the post is not
 * waited for. Completion depends on the table's signal, or comes at once when there is nothing to
 * pay or no table.
 */
#include "solitaire/commands/game/CommandCashOut.h"

#include "core/logging/Log.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/CashOutLedger.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/game/IGameTable.h"

#include <utility>

namespace quor::solitaire {

CommandCashOut::CommandCashOut(std::shared_ptr<GameModel> game, std::weak_ptr<IGameTable> table, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game)), _table(std::move(table))
{
}

void CommandCashOut::run()
{
    const auto& wallet = SolitaireModel::currency();
    if (!_game->hasCashOut() || !wallet) {
        done();
        return;
    }
    const auto cashOut = _game->getCashOut();
    const auto paidKey = CashOutLedger::key(*_game, cashOut.moveId);
    if (CashOutLedger::isPaid(paidKey)) {
        core::Log::info("CommandCashOut: cash-out at move", cashOut.moveId, "was paid on this device already");
        done();
        return;
    }
    // Kept before the coins go in: a restart may lose a popup, never pay a run twice.
    CashOutLedger::markPaid(paidKey);
    wallet->earnCoins(cashOut.total());
    SolitaireCommandsService::postCurrency(wallet->blob, keep(&CommandCashOut::onWalletPosted));

    const auto table = _table.lock();
    // Without a table only the animation is lost; the coins are already credited and on their way
    // to the server.
    if (!table) {
        done();
        return;
    }
    // Credit first: the coin bar counts up to the wallet's present value.
    _cashoutComplete = table->onCashoutComplete().addOnce(keep(&CommandCashOut::onCashoutComplete));
    // Started after the signal is connected, so a completion reported during this call is not
    // missed.
    table->cashOut(cashOut.amount, cashOut.multiplier);
}

void CommandCashOut::onWalletPosted()
{
    // The match record is posted only once the wallet post has completed, and only in a
    // multiplayer game on the player's own turn.
    if (_game->isMultiPlayer() && _game->isMyTurn()) {
        SolitaireCommandsService::postMatchData(_game, {});
    }
}

void CommandCashOut::onCashoutComplete()
{
    _cashoutComplete.disconnect();
    done();
}

} // namespace quor::solitaire
