/*
 * Decides when the player is offered a newer client and when the running one exits. The static
 * methods share one state record holding the changed flag, the prompt timer and the slots the
 * application fills. Taking the update in the popup leads through forceUpdateGame() to
 * GotoAppstoreForUpdate(), which opens the store page and schedules quit(). Separately, a new
 * configuration name or an uncaught error raises the changed flag, which quitIfConfigHasChanged()
 * acts on when it is called.
 */
#include "solitaire/services/SolitaireUpdate.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/preferences/Preferences.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Engine2D.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/VersionModel.h"
#include "solitaire/services/ClientVersion.h"

namespace quor::solitaire {

namespace {

struct UpdateState {
    bool changed = false;
    bool prompted = false;
    std::uint32_t promptLimitMs = 0;
    Connection uncaught;
    SolitaireUpdate::PopupShower showPopup;
    SolitaireUpdate::Action blockTouches;
    SolitaireUpdate::Action quit;
    std::string applicationId = "com.quorvane.solitaire";
};

// Built on the first call, so a setter can run at any point of the start without depending on the
// order of static initialisation.
UpdateState& state()
{
    static UpdateState held;
    return held;
}

bool offersUpdates()
{
    const auto& os = core::DeviceUtil::os();
    return os == core::DeviceUtil::ANDROID || os == core::DeviceUtil::IOS || core::DeviceUtil::isDesktopRuntime();
}

std::optional<std::string> storedConfig()
{
    // A null or other non-string value reads as no configuration; setNewGameConfig() writes null
    // to clear the name.
    const auto stored = core::Preferences::getProperty(SolitaireUpdate::GAME_CONFIG_KEY);
    if (!stored.isString()) {
        return std::nullopt;
    }
    return stored.asString();
}

serial::Value versionRecord(const char* versionKey, double version)
{
    auto record = serial::Value::object();
    record.asObject().set("os", core::DeviceUtil::os());
    record.asObject().set("version", ClientVersion::VERSION);
    record.asObject().set(versionKey, version);
    return record;
}

void defaultBlockTouches()
{
    if (auto engine = display::Engine2D::current()) {
        engine->setIgnoreTouches(true);
    }
}

} // namespace

void SolitaireUpdate::setNewGameConfig(const std::optional<std::string>& config)
{
    const auto stored = storedConfig();
    // With "a" stored, "a" ends here, while "b" or no name is written and raises the flag. With
    // nothing stored, a first "a" is written but leaves the flag down.
    if (stored == config) {
        return;
    }
    core::Preferences::setProperty(GAME_CONFIG_KEY, config ? serial::Value(*config) : serial::Value(nullptr));
    // The first name ever recorded marks nothing: there was no older configuration to leave.
    if (!state().changed && stored) {
        state().changed = true;
    }
}

void SolitaireUpdate::promptToUpdateWhenUpdateAvailable()
{
    auto& held = state();
    const auto now = static_cast<std::uint32_t>(Clock::nowMs());
    // A prompt at 100000 ms sets the limit to 100000 + 1440000 = 1540000, so a call at 1000000
    // returns here and one at 1540000 goes on.
    if (held.prompted && now < held.promptLimitMs) {
        return;
    }
    const double promptVersion = SolitaireModel::version()->getPromptUpdateVersion();
    if (!offersUpdates() || ClientVersion::VERSION > promptVersion) {
        return;
    }
    core::Log::analytic("solitaire", "prompt_update", versionRecord("promptVersion", promptVersion));
    held.prompted = true;
    held.promptLimitMs = now + PROMPT_INTERVAL_MS;

    // Captions and callbacks are listed in the same order: the first button has an empty callback,
    // the second starts the update.
    auto popup = std::make_shared<PopupModel>(common::Localization::getString("new_version_title"),
        common::Localization::getString("new_version_prompt"),
        std::vector<std::string>{common::Localization::getString("new_version_later"),
            common::Localization::getString("new_version_update")},
        std::vector<PopupModel::Callback>{{}, [] { forceUpdateGame(); }});
    popup->dismissable = true;
    popup->showCoinTray = false;
    if (!held.showPopup) {
        core::Log::warn("SolitaireUpdate: no view to offer the update in");
        return;
    }
    held.showPopup(popup);
}

void SolitaireUpdate::forceUpdateGame()
{
    core::Log::analytic(
        "solitaire", "do_update", versionRecord("minVersion", SolitaireModel::version()->getMinClientVersion()));
    GotoAppstoreForUpdate();
}

void SolitaireUpdate::GotoAppstoreForUpdate()
{
    auto& held = state();
    if (held.blockTouches) {
        held.blockTouches();
    } else {
        defaultBlockTouches();
    }
    const auto page = storePage();
    // An empty page skips the call. A page that fails to open is only logged, and the quit below
    // is scheduled either way.
    if (!page.empty() && !Runtime::instance().openUrl(page)) {
        core::Log::info("SolitaireUpdate: the store page could not be opened", page);
    }
    core::DelayedCall::call(
        QUIT_DELAY_S, [] { quit(); }, nullptr);
}

void SolitaireUpdate::dealWithUncaughtError()
{
    // Shares the flag with a configuration change, so the run ends at the same later check instead
    // of at the moment of the error.
    state().changed = true;
}

void SolitaireUpdate::quitIfConfigHasChanged()
{
    if (state().changed) {
        quit();
    }
}

bool SolitaireUpdate::changed()
{
    return state().changed;
}

Connection& SolitaireUpdate::uncaughtErrorHandler()
{
    return state().uncaught;
}

void SolitaireUpdate::setPopupShower(PopupShower shower)
{
    state().showPopup = std::move(shower);
}

void SolitaireUpdate::setTouchBlocker(Action blockTouches)
{
    state().blockTouches = std::move(blockTouches);
}

void SolitaireUpdate::setQuitter(Action quit)
{
    state().quit = std::move(quit);
}

void SolitaireUpdate::setApplicationId(std::string id)
{
    state().applicationId = std::move(id);
}

void SolitaireUpdate::reset()
{
    // Cut first, because the next line overwrites this connection along with the slots and the
    // application id.
    state().uncaught.disconnect();
    state() = UpdateState{};
}

void SolitaireUpdate::quit()
{
    // On the web nothing below happens: the error listener stays connected and the quit slot is
    // not called.
    if (core::DeviceUtil::isWeb()) {
        return;
    }
    state().uncaught.disconnect();
    core::Log::info("SolitaireUpdate: quitting");
    if (state().quit) {
        state().quit();
        return;
    }
    Runtime::instance().quit();
}

std::string SolitaireUpdate::storePage()
{
    const auto& id = state().applicationId;
    // Tested before the operating system, so that a Kindle reporting Android still gets the market
    // address.
    if (core::DeviceUtil::getPlatform() == core::DeviceUtil::KINDLE) {
        return KINDLE_STORE_PREFIX + id;
    }
    if (core::DeviceUtil::os() == core::DeviceUtil::ANDROID) {
        return ANDROID_STORE_PAGE + id;
    }
    if (core::DeviceUtil::os() == core::DeviceUtil::IOS) {
        return IOS_STORE_PAGE + id;
    }
    if (core::DeviceUtil::isDesktopRuntime()) {
        return MAKER_SITE;
    }
    return {};
}

} // namespace quor::solitaire
