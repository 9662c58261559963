#pragma once

#include "engine/runtime/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// Base of the game-flow commands: replay, turn end, no more moves, cash-out, game end. A command
/// starts the moment it is made through SolitaireCommandsGame (its first step runs inside the
/// factory call) and reports its end once through a completion without arguments, which may run
/// before the factory returns. Nothing holds a command but what it waits on: its popup, delayed
/// call, card animation, server command or signal, each through keep(). A command whose wait never
/// ends is simply released.
class AbstractGameCommand : public Object {
public:
    using Callback = std::function<void()>;

    explicit AbstractGameCommand(Callback onComplete);

    /// Set by done(); the table reads it to know whether its current command has finished.
    bool bDone = false;

    /// Drops the completion: a later done() still sets bDone but calls nobody. Commands that
    /// hold registrations release them here as well.
    virtual void stop();

protected:
    void onCreate() override;

    /// The first step; commands that start over call it again. The base throws
    /// std::logic_error("run is abstract, override it").
    virtual void run();
    /// Sets bDone, then calls the completion when one is held.
    virtual void done();
    /// Logs the failure and asks the player to retry (run again) or, when skippable, to go on
    /// without (done).
    void fail(const std::string& msgId, bool skippable = false);

    /// A continuation that holds this command until it runs, and then calls the member function.
    template <class T> Callback keep(void (T::*method)())
    {
        return [command = self<T>(), method] { (command.get()->*method)(); };
    }

private:
    Callback _onComplete;
};

} // namespace quor::solitaire
