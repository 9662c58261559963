// The application object's life in the foreground and the background, its watch over the
// version record while the game runs, and its answer to uncaught errors.
#include "app/Solitaire.h"

#include "common/assets/AssetManager.h"
#include "core/logging/Log.h"
#include "core/service/IQuorvaneAnalytic.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/DeviceUtil.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Uncaught.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/VersionModel.h"
#include "solitaire/services/ClientVersion.h"
#include "solitaire/services/SolitaireService.h"
#include "solitaire/services/SolitaireUpdate.h"

namespace quor::app {

namespace {

using quor::solitaire::ClientVersion;
using quor::solitaire::SolitaireModel;
using quor::solitaire::SolitaireUpdate;

// An empty slot answers no, so a build without a login takes the ordinary path.
bool ask(const std::function<bool()>& question)
{
    return question && question();
}

// Calling an empty std::function throws, so a step that this build does not fill is skipped here.
template <class Fn, class... A> void run(const Fn& step, A... args)
{
    if (step) {
        step(args...);
    }
}

std::int32_t nowMs()
{
    return static_cast<std::int32_t>(Clock::nowMs());
}

void startAnalyticsSession()
{
    if (auto analytics = core::QuorvaneServiceLocator::quorvaneAnalytic()) {
        analytics->startSession();
    }
}

void endAnalyticsSession()
{
    if (auto analytics = core::QuorvaneServiceLocator::quorvaneAnalytic()) {
        analytics->endSession();
    }
}

// The three texts are read by the analytics error reports: keep them as they stand.
void logUncaught(const UncaughtError& error)
{
    const auto os = core::DeviceUtil::os();
    const auto stack = error.stack.toString();
    switch (error.kind) {
    case UncaughtError::Kind::Error:
        core::Log::error(
            "UNCAUGHT ERROR name:" + error.name + " os: " + os + " msg: " + error.message + " stack:" + stack);
        return;
    case UncaughtError::Kind::ErrorEvent: {
        const auto id = std::to_string(error.errorId);
        core::Log::error(
            "UNCAUGHT ERROREVENT", id + " os: " + os + " errorID: " + id, " : " + error.message + " stack:" + stack);
        return;
    }
    // For this kind neither a name nor a message is logged, only the fixed texts and the stack.
    case UncaughtError::Kind::Other:
        break;
    }
    core::Log::error("UNCAUGHT NON-ERROR", "non-Error or non-ErrorEventType", " stack:", stack);
}

} // namespace

// Called once, from bothReady(). The connections are kept in _activation, and assigning the list
// replaces what it held before.
void solitaire::listenToActivation()
{
    auto& runtime = Runtime::instance();
    _activation = {
        runtime.onDeactivate.add(*this, bind([this] { deactivate(); })),
        runtime.onActivate.add(*this, bind([this] { activate(); })),
    };
}

// A sign-in in progress may itself send the game to the background. The analytics session, the
// badge report, the music and the quit check are therefore left alone during one, while the
// version watch and the scene stop in either case.
void solitaire::deactivate()
{
    run(_parts.busyStart, false, true);
    const bool inLogin = ask(_parts.inLoginProcess);
    if (!inLogin) {
        const bool signedIn = quor::solitaire::SolitaireService::authentication().isLoggedIn();
        core::Log::analytic("model-login", signedIn ? "FB" : "none");
        run(_parts.reportBadgeCount);
        endAnalyticsSession();
        run(_parts.muteMusic, true);
    }
    // With the timer gone, no periodic check starts in the background; activate() arms a new one.
    stopVersionCheck();
    run(_parts.pauseScene, true);
    // Comes before the quit check, so that a run marked here for a hung login can quit in this
    // same deactivation, unless a sign-in is still in progress or this is the desktop build.
    if (ask(_parts.loginHung)) {
        SolitaireUpdate::dealWithUncaughtError();
    }
    if (!_desktop && !inLogin) {
        SolitaireUpdate::quitIfConfigHasChanged();
    }
}

void solitaire::activate()
{
    const bool inLogin = ask(_parts.inLoginProcess);
    run(_parts.pauseScene, false);
    run(_parts.viewActivated);
    run(_parts.muteMusic, false);
    dispatchGameReadyEvent();
    if (!inLogin) {
        // The fresh stamp makes versionCheck() see a gap of about 0 ms, below 120000, so coming
        // back only arms the timer and fetches nothing; the next fetch is due 300 s later.
        _lastVersionCheck = nowMs();
        versionCheck();
        run(_parts.freeRewardsActivate);
        // Never cancelled: a deactivation within the wait has already closed the earlier session.
        core::DelayedCall::call(
            ANALYTICS_START_DELAY_S, [] { startAnalyticsSession(); }, nullptr);
    }
    // Runs during a sign-in too, since deactivate() starts the busy state without asking about
    // one.
    run(_parts.busyStop);
}

void solitaire::dispatchGameReadyEvent()
{
    onGameReady.dispatch();
}

void solitaire::uncaughtErrorHandler(const UncaughtError& error)
{
    logUncaught(error);
    run(_parts.busyDrain);
    SolitaireUpdate::dealWithUncaughtError();
}

// A timer that exists but can no longer be restarted counts as not armed, which makes
// armVersionCheck() create a new one.
bool solitaire::versionCheckArmed() const
{
    return _versionTimer && _versionTimer->canRestart();
}

// Fetches only if at least 120 s have passed since the last stamp. A timer tick comes after 300 s
// and so passes, while an earlier call just winds the timer again.
void solitaire::versionCheck()
{
    if (nowMs() - _lastVersionCheck < MIN_VERSION_CHECK_TIME_MS) {
        armVersionCheck();
        return;
    }
    // Stamped before the request, so the time the answer takes counts toward the next gap. The
    // next timer is armed when the answer arrives.
    _lastVersionCheck = nowMs();
    if (!_parts.fetchVersion) {
        periodicVersionArrived();
        return;
    }
    _parts.fetchVersion(_branchName, bind([this] { periodicVersionArrived(); }));
}

void solitaire::periodicVersionArrived()
{
    const auto config = SolitaireModel::version()->getConfig(ClientVersion::VERSION);
    // The order of the tests keeps it to one notice: if the minimum version has already brought it
    // up, the rest is not evaluated. Otherwise a version with no entry and no override gets the
    // same notice.
    if (!showNoticeIfOutdated(true) && !config && common::AssetManager::configOverride().empty()) {
        showUpdateNotice();
    }
    SolitaireUpdate::setNewGameConfig(config);
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    // Armed even when the notice is up; unlike at start-up, an outdated version does not end the
    // watch.
    armVersionCheck();
}

void solitaire::armVersionCheck()
{
    if (versionCheckArmed()) {
        _versionTimer->restart();
        return;
    }
    _versionTimer = core::DelayedCall::call(MIN_VERSION_CHECK_TIME_S, bind([this] { versionCheck(); }), nullptr);
}

void solitaire::stopVersionCheck()
{
    // Stamped together with the stop, and the pointer is cleared so that versionCheckArmed() turns
    // false.
    _lastVersionCheck = nowMs();
    if (_versionTimer) {
        _versionTimer->dispose();
        _versionTimer.reset();
    }
}

} // namespace quor::app
