#pragma once

#include "engine/runtime/Object.h"
#include "engine/serial/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

/// Base of every server and social-network command. A command starts its work as soon as it is
/// made with create<T>() and reports once through its completion, which may run before create
/// returns. On failure a rejected login token ends the session and goes back to the login screen;
/// anything else is retried after 2, 4, 8 ... seconds, and when the retries are used up the
/// player is asked whether to try again (closing the question completes the command).
/// Nobody needs to keep a command: its request, pending retry or popup holds it. Disposing it
/// cancels a pending retry and silences every callback made with keep().
/// A command belongs to the login it was made under (a user, or the guest). Once another login
/// holds the session, it disposes itself at its next reply, retry or restart without completing,
/// so that nothing of one player's session reaches another's data.
class AbstractServiceCommand : public Object {
public:
    using Callback = std::function<void()>;

    static constexpr int DEFAULT_RETRY_COUNT = 5;
    static constexpr const char* RETRY_LABEL = "retry";
    static constexpr const char* ALERT_TITLE = "Error";

    explicit AbstractServiceCommand(Callback onComplete);

    /// The retries made in the current cycle.
    int retries() const { return _retries; }
    /// The session is still the one this command was made in; disposes the command when not.
    bool stillCurrent();
    /// The login a command made now belongs to: the user id, or empty for the guest.
    static std::string currentLogin();

protected:
    void onCreate() override;
    void onDispose() override;

    /// The command's work, as a rule one endpoint call with handlers made by keep(). Runs again
    /// for every retry, so it must not rely on state left by an earlier attempt.
    virtual void run() = 0;
    /// For a command's error handler. msgId is the string-table key of the message shown when the
    /// retries are used up; eventCode the error value of the transport. skippable changes nothing.
    virtual void fail(const std::string& msgId, const serial::Value& eventCode, bool skippable = false);
    /// Reports completion. Only the first call reaches the completion, and none after dispose().
    virtual void done();

    /// A callback that holds this command until it runs and calls the member function while the
    /// command is not disposed; for the handlers given to a request.
    template <class T, class... A> std::function<void(A...)> keep(void (T::*method)(A...))
    {
        return [command = self<T>(), method](A... args) {
            if (command->isDisposed() || !command->stillCurrent()) {
                return;
            }
            (command.get()->*method)(args...);
        };
    }

    /// The retries allowed before the player is asked. A subclass may lower it in its constructor
    /// or at any time before a later failure.
    int RETRY_COUNT = DEFAULT_RETRY_COUNT;
    int _retries = 0;

private:
    void endSession();
    void retryLater();
    void askPlayer(const std::string& msgId);
    void restart();

    Callback _onComplete;
    std::string _login = currentLogin();
    bool _reported = false;
    std::weak_ptr<core::DelayedCall> _pendingRetry;
};

} // namespace quor::solitaire
