/*
 * Lines wallet commands up through PlayerDataSync and keeps one turn across retries: run asks for
 * it once, and done, onDispose and the destructor each give it back.
 */
#include "solitaire/commands/service/AbstractWalletCommand.h"

#include "solitaire/commands/service/PlayerDataSync.h"

namespace quor::solitaire {

AbstractWalletCommand::~AbstractWalletCommand()
{
    PlayerDataSync::leaveWalletTurn(this);
}

void AbstractWalletCommand::run()
{
    if (_hasTurn) {
        attempt();
        return;
    }
    PlayerDataSync::enterWalletTurn(self<Object>(), bind([this] { turnCame(); }));
}

void AbstractWalletCommand::turnCame()
{
    // Set before the check, so that a later run goes straight to attempt.
    _hasTurn = true;
    if (stillCurrent()) {
        attempt();
    }
}

void AbstractWalletCommand::done()
{
    AbstractServiceCommand::done();
    PlayerDataSync::leaveWalletTurn(this);
}

void AbstractWalletCommand::onDispose()
{
    PlayerDataSync::leaveWalletTurn(this);
    AbstractServiceCommand::onDispose();
}

} // namespace quor::solitaire
