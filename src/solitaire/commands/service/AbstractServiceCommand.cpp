/*
 * Runs a server command's work and decides what follows a failure: end the session, retry after a
 * growing wait, or ask the player. Subclasses supply run and report through fail or done. The
 * login captured at construction is compared again before each reply, retry or restart, and a
 * mismatch disposes the command.
 */
#include "solitaire/commands/service/AbstractServiceCommand.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DelayedCall.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/services/SolitaireService.h"

#include <cmath>

namespace quor::solitaire {

namespace {
constexpr double retryWaitBase = 2;

// Error values need not be strings, so the type is tested first; anything else takes the retry
// path.
bool isRejectedToken(const serial::Value& eventCode)
{
    return eventCode.isString() && eventCode.asString() == core::QuorvaneService::BAD_FACEBOOK_TOKEN_CODE;
}
} // namespace

AbstractServiceCommand::AbstractServiceCommand(Callback onComplete) : _onComplete(std::move(onComplete))
{
}

// The work starts here and not in the constructor, where a virtual call would not reach the
// subclass's run.
void AbstractServiceCommand::onCreate()
{
    run();
}

std::string AbstractServiceCommand::currentLogin()
{
    const auto& login = SolitaireService::authentication();
    return login.isLoggedIn() ? login.getUserId() : std::string();
}

bool AbstractServiceCommand::stillCurrent()
{
    if (isDisposed()) {
        return false;
    }
    if (currentLogin() == _login) {
        return true;
    }
    dispose();
    return false;
}

void AbstractServiceCommand::onDispose()
{
    // The pending call holds the command strongly, so the command refers back to it weakly; two
    // strong references would keep each other alive.
    if (const auto pending = _pendingRetry.lock()) {
        pending->dispose();
    }
    _onComplete = nullptr;
}

void AbstractServiceCommand::fail(const std::string& msgId, const serial::Value& eventCode, bool /*skippable*/)
{
    if (isDisposed()) {
        return;
    }
    // Tested before the retry count, so a rejected token ends the session even on the first
    // failure.
    if (isRejectedToken(eventCode)) {
        endSession();
        return;
    }
    if (_retries < RETRY_COUNT) {
        retryLater();
        return;
    }
    askPlayer(msgId);
}

void AbstractServiceCommand::done()
{
    if (isDisposed() || _reported) {
        return;
    }
    // Set before the completion runs, so a nested done returns at once. Moving the completion into
    // a local keeps it alive while it runs, even if it disposes this command.
    _reported = true;
    if (const auto onComplete = std::move(_onComplete)) {
        onComplete();
    }
}

// No retry and no completion: the token will not get better, and the login screen starts over.
void AbstractServiceCommand::endSession()
{
    core::Log::warn("Abstract Service BAD_FACEBOOK_TOKEN Redirecting to login");
    SolitaireService::authentication().clear();
    const auto view = ServiceCommandView::installed();
    if (!view) {
        return;
    }
    view->hideLoadingAnim();
    view->gotoLogin();
}

// The pending call holds the command, since nothing else may.
void AbstractServiceCommand::retryLater()
{
    // Raised before the wait is computed, so five retries wait 2, 4, 8, 16 and 32 seconds, and the
    // sixth failure in a row asks the player.
    ++_retries;
    const auto wait = std::pow(retryWaitBase, _retries);
    _pendingRetry = core::DelayedCall::call(wait, [command = self<AbstractServiceCommand>()] {
        if (command->stillCurrent()) {
            command->run();
        }
    });
}

void AbstractServiceCommand::askPlayer(const std::string& msgId)
{
    const auto text = common::Localization::getString(msgId);
    core::Log::error("QuorvaneService Error [" + msgId + "], [" + text + "]");
    // Gives a restart by the player a full new cycle of retries, again starting with the 2-second
    // wait.
    _retries = 0;

    const auto command = self<AbstractServiceCommand>();
    const auto restart = [command] { command->restart(); };
    const auto view = ServiceCommandView::installed();
    if (view && view->initialized()) {
        auto popup = std::make_shared<PopupModel>(std::string(), text,
            std::vector<std::string>{common::Localization::getString(RETRY_LABEL)},
            std::vector<PopupModel::Callback>{restart});
        popup->dismissable = true;
        // Closing the popup reports completion although the work failed, so callers must not take
        // completion as success.
        popup->onDismiss = [command] { command->done(); };
        popup->priority = PopupModel::POPUP_PRIORITY_HIGH;
        view->showPopup(std::move(popup));
        return;
    }
    if (const auto& dialog = core::QuorvaneServiceLocator::quorvaneNativeDialog()) {
        dialog->showAlertDialog(ALERT_TITLE, text);
        return;
    }
    if (view) {
        view->showEmergencyPopup(msgId, restart);
    }
}

void AbstractServiceCommand::restart()
{
    if (stillCurrent()) {
        run();
    }
}

} // namespace quor::solitaire
