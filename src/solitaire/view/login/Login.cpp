/*
 * Drives the login screen from its first sign-in attempt to one final report. initialize() starts
 * an attempt, onSignedIn() either shows the buttons again or loads the player's data, and after
 * the offline rewards the screen reports onContinue or onFUX; skipping goes past the network and
 * reports onSkipLogin or onFUX. The attempt's start time, the count of screens and the
 * attemptEnded signal are shared by the screens of a run, so they outlast a single one. The flag
 * _reported keeps the two ways from both reporting.
 */
#include "solitaire/view/login/Login.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "core/platform/IPlatform.h"
#include "core/service/Authentication.h"
#include "core/service/IQuorvaneAnalytic.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/IQuorvanePushNotification.h"
#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/ISocialNetworkInterface.h"
#include "core/social/SocialNetwork.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/ABTest.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {
constexpr double kMsPerSecond = 1000;
constexpr double kPerCent = 0.01;
constexpr double kFuxDelaySeconds = 0.3;
constexpr std::int32_t kFirstUsePieces = 4;
constexpr const char* kFacebook = "FB";

// An attemptStart of 0 means that no attempt runs. attempts counts initialised screens, not
// presses of the sign-in button.
struct RunState {
    double attemptStart = 0;
    std::int32_t attempts = 0;
    Signal<> attemptEnded;
};

RunState& run()
{
    static RunState state;
    return state;
}

bool attemptRuns()
{
    return run().attemptStart > 0;
}

double attemptAgeMs()
{
    return Clock::nowMs() - run().attemptStart;
}

void markAttemptStart()
{
    // Zero means no attempt, so a start at the clock's origin still counts as one.
    run().attemptStart = std::max(Clock::nowMs(), 1.0);
}

serial::Value analyticRecord(const std::string& key, const std::string& value)
{
    auto out = serial::Value::object();
    out.asObject().set(key, value);
    return out;
}

/// The stored session, not owned: the service keeps the one record for the run.
std::shared_ptr<core::Authentication> storedSession()
{
    // The aliasing constructor with an empty owner gives a pointer that never deletes its object,
    // so the record has to outlive the pointer's users.
    return {std::shared_ptr<core::Authentication>{}, &SolitaireService::authentication()};
}
} // namespace

Login::Login()
{
    core::Log::analytic("ui-login", "__constructor");
}

void Login::registerClass()
{
    common::ComponentRegistry::add<Login>(NAME);
}

// Together with the next method this splits a running attempt by age: at exactly the limit it
// still counts as in process, beyond it as gone wrong. With no attempt both answer false.
bool Login::isInLoginProcess()
{
    return attemptRuns() && attemptAgeMs() <= kMaxLoginTime * kMsPerSecond;
}

bool Login::somethingWentWrongInLoginProcess()
{
    return attemptRuns() && attemptAgeMs() > kMaxLoginTime * kMsPerSecond;
}

Signal<>& Login::attemptEnded()
{
    return run().attemptEnded;
}

// Leaves the attemptEnded signal alone, so its listeners stay connected.
void Login::resetRun()
{
    run().attemptStart = 0;
    run().attempts = 0;
}

void Login::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("vfx")
        .skinnable("characterImage")
        .skinnable("statusLabel")
        .skinnable("facebookAuthButton")
        .skinnable("disclosureLabel")
        .skinnable("disclosureBackground")
        .skinnable("skipButton")
        .skinnable("versionLabel")
        .skinnable("titleLabel");
    marks.exposed("autoLogin")
        .exposed("autoLoginSecondTime")
        .exposed("disclosureText")
        .exposed("skipText")
        .exposed("firstUseGame");
}

void Login::initialize()
{
    common::QuorComponent::initialize();
    if (disclosureLabel) {
        disclosureLabel->setWordWrap(true);
        disclosureLabel->setText(common::Localization::getString(disclosureText));
    }
    if (titleLabel) {
        titleLabel->setText(common::Localization::getString("login_title"));
    }
    if (facebookAuthButton) {
        facebookAuthButton->onRelease.add(*this, bind([this] { buttonSignIn(); }));
    }
    if (skipButton) {
        skipButton->setLabel(common::Localization::getString(skipText));
        skipButton->onRelease.add(*this, bind([this] { skip(); }));
    }
    if (versionLabel) {
        versionLabel->setText(common::Localization::getStringAndSubstitute("login_version", {CLIENT_VERSION}));
        versionLabel->setVisible(!core::DeviceUtil::isDesktopRuntime());
    }
    SolitaireModel::currentGameModel() = nullptr;
    // The buttons are hidden and the status is set before the attempt starts, because without a
    // social network the attempt fails inside the call and shows the buttons again; the other
    // order would hide them for good.
    showButtons(false);
    showStatus("login_contacting_network");
    startAttempt(autoNetwork());
}

std::optional<std::string> Login::autoNetwork()
{
    // Counted even when no network is chosen, so the first screen uses autoLogin, the second
    // autoLoginSecondTime, and later ones a chance of 0.
    const std::int32_t screen = run().attempts++;
    const std::int32_t chance = screen == 0 ? autoLogin : screen == 1 ? autoLoginSecondTime : 0;
    // The chance is in per cent: 30 becomes 0.3 and passes for a draw of 0.2 but not of 0.5. A
    // chance of 0 fails for any draw that is not negative.
    if (!(chance * kPerCent > Random::uniform())) {
        return std::nullopt;
    }
    const auto& utils = core::QuorvaneServiceLocator::quorvaneFacebookUtils();
    if (!utils || !utils->supportsSSO()) {
        return std::nullopt;
    }
    return std::string(kFacebook);
}

// Without a network name the social layer is still initialised, with the stored session. The start
// time is marked first so that the failure below also ends a marked attempt.
void Login::startAttempt(const std::optional<std::string>& network)
{
    markAttemptStart();
    const auto platform = core::Platform::current();
    const auto social = platform ? platform->socialNetwork() : nullptr;
    if (!social) {
        onSignedIn(nullptr, std::string("No social network"));
        return;
    }
    const auto engine = display::Engine2D::current();
    const auto stage = engine ? engine->stage() : nullptr;
    // With no engine or stage the social layer gets an empty rectangle and a null stage.
    const auto viewport
        = stage ? display::Rectangle{0, 0, stage->stageWidth(), stage->stageHeight()} : display::Rectangle{};
    social->init(network, storedSession(), viewport, stage,
        bind([this](std::shared_ptr<core::Authentication> session, std::optional<std::string> error) {
            onSignedIn(std::move(session), std::move(error));
        }));
}

void Login::onSignedIn(std::shared_ptr<core::Authentication> session, std::optional<std::string> error)
{
    // Cleared before anything else, so whoever is told of the end below already sees no attempt
    // running.
    run().attemptStart = 0;
    if (error) {
        core::Log::info("Login::failed to log into social newtork: " + *error);
        core::Log::analytic("ui-login", "error", analyticRecord("error", *error));
        if (statusLabel) {
            statusLabel->setText("");
        }
        showButtons(true);
    } else {
        // Success may come without a session; the name is then read from the stored one.
        const auto name = session ? session->displayName() : SolitaireService::authentication().displayName();
        core::Log::analytic("ui-login", "success", analyticRecord("success", name));
        showButtons(false);
        loadPlayerData();
    }
    // Sent after success and failure alike. It marks the end of the network sign-in and does not
    // wait for the player data.
    run().attemptEnded.dispatch();
}

void Login::loadPlayerData()
{
    if (const auto& push = core::QuorvaneServiceLocator::quorvanePushNotification()) {
        // The lambda captures nothing, so a device id that arrives late does not depend on this
        // screen.
        push->getDeviceId(
            [](const std::string& deviceId) { SolitaireService::request()->postDeviceID(deviceId, {}, {}); });
    }
    showStatus("login_getting_data");
    const auto platform = core::Platform::current();
    if (const auto social = platform ? platform->socialNetwork() : nullptr) {
        social->initFriends([] {});
    }
    const auto& auth = SolitaireService::authentication();
    if (const auto analytics = core::Log::analyticInterface()) {
        analytics->setUserId(auth.getUserId());
        analytics->setGender(auth.getGender().value_or(core::Authentication::UNKNOWN_GENDER));
    }
    // The push and friends requests above are not waited for; only this command's completion
    // carries the login on.
    SolitaireCommandsService::getMeData(bind([this] { onPlayerData(); }));
}

void Login::onPlayerData()
{
    // The error popup of a failed load also completes the command; the progress is then empty
    // and must not be taken for the player's, so the player signs in again instead.
    if (!PlayerDataSync::dataArrived()) {
        core::Log::info("Login::player data did not arrive");
        if (statusLabel) {
            statusLabel->setText("");
        }
        showButtons(true);
        return;
    }
    SolitaireCommandsGame::checkForOfflineRewards(bind([this] { continueAfterSignIn(); }));
}

// The exchange lets only the first arrival through, here or in finishSkip(), so the screen reports
// once even if the rewards call back twice.
void Login::continueAfterSignIn()
{
    if (std::exchange(_reported, true)) {
        return;
    }
    setAlpha(0);
    const auto self = std::static_pointer_cast<Login>(shared_from_this());
    // Asked once per report, because a true answer also changes the settings and the progress.
    if (firstUse()) {
        onFUX.dispatch(self);
        return;
    }
    onContinue.dispatch(self);
}

// Names the network outright, so the percentage chance plays no part. The buttons go away during
// the attempt, which prevents a second press, and return if it fails.
void Login::buttonSignIn()
{
    core::Log::analytic("ui-login", "facebookButton");
    showStatus("login_facebook_connecting");
    showButtons(false);
    startAttempt(std::string(kFacebook));
}

void Login::skip()
{
    core::Log::analytic("ui-login", "skipButton");
    showButtons(false);
    // The guest's saved files are read first: the first-use test restarts the progress, and the
    // files would then be overwritten by the empty record.
    SolitaireCommandsGame::checkForOfflineRewards(bind([this] { finishSkip(); }));
}

void Login::finishSkip()
{
    if (std::exchange(_reported, true)) {
        return;
    }
    const auto self = std::static_pointer_cast<Login>(shared_from_this());
    // A returning guest leaves with the screen still opaque; for the first use it turns
    // transparent and the report follows 0.3 s later.
    if (!firstUse()) {
        onSkipLogin.dispatch(self);
        return;
    }
    setAlpha(0);
    // The lambda asks for the shared pointer when it runs, so it does not itself hold an owning
    // one during the wait.
    core::DelayedCall::call(
        kFuxDelaySeconds, bind([this] { onFUX.dispatch(std::static_pointer_cast<Login>(shared_from_this())); }));
}

// True only for a player whose first-time flag is set, who is on deck 0 with no completion counted
// there, and for whom the test group enables the introduction. It is more than a question: once
// the progress checks pass, the flag is cleared and the current achievement restarted, even if the
// test group then says no. A later call therefore answers false until the flag is set again.
bool Login::firstUse()
{
    if (!firstUseGame) {
        return false;
    }
    const bool firstTime = GameSettings::FIRST_TIME();
    const auto& progress = SolitaireModel::achievements();
    // Real progress ends the test before anything is changed: one completion on deck 0 is enough,
    // and the first-time flag then stays as it was.
    if (!firstTime || !progress || progress->getDeckIndex() != 0
        || progress->getDeckCompletionCount(0, kFirstUsePieces) != 0) {
        return false;
    }
    GameSettings::setFIRST_TIME(false);
    progress->clearCurrentAchievement();
    if (!ABTest::getABTest().isFuxEnabled()) {
        core::Log::analytic("FUX", "not-started");
        return false;
    }
    core::Log::analytic("FUX", "start");
    return true;
}

void Login::showButtons(bool visible)
{
    // The casts give the list one element type; a control that the record leaves out stays null
    // and is passed over. The disclosure text and its background follow the buttons.
    for (const auto& control : {std::static_pointer_cast<display::DisplayObject>(facebookAuthButton),
             std::static_pointer_cast<display::DisplayObject>(skipButton),
             std::static_pointer_cast<display::DisplayObject>(disclosureLabel),
             std::static_pointer_cast<display::DisplayObject>(disclosureBackground)}) {
        if (control) {
            control->setVisible(visible);
        }
    }
}

void Login::showStatus(const std::string& stringId)
{
    if (statusLabel) {
        // Takes a string id, not a text, which is why the failure paths empty the label directly.
        statusLabel->setText(common::Localization::getString(stringId));
    }
}

} // namespace quor::solitaire
