#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Base of the commands that read or upload the wallet. They take turns: the first attempt waits
/// until no other wallet command of this device is under way, and the turn is held through every
/// retry until the command completes or is disposed.
class AbstractWalletCommand : public AbstractServiceCommand {
public:
    using AbstractServiceCommand::AbstractServiceCommand;
    ~AbstractWalletCommand() override;
    AbstractWalletCommand(const AbstractWalletCommand&) = delete;
    AbstractWalletCommand& operator=(const AbstractWalletCommand&) = delete;

protected:
    void run() final;
    void done() override;
    void onDispose() override;

    /// One attempt, made while holding the turn.
    virtual void attempt() = 0;

private:
    void turnCame();

    bool _hasTurn = false;
};

} // namespace quor::solitaire
