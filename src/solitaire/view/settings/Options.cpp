/*
 * Binds toggles to stored settings and, where the developer tools are allowed, buttons to actions
 * on the game's models, services and screens. Both are set up once, in initialize: each toggle
 * first takes its stored value and then writes back on change, while the tools are shown or hidden
 * together. What the tools must remember or announce lives in one state outside the component, so
 * it outlasts any single tab. Controls the skin leaves out are skipped throughout.
 */
#include "solitaire/view/settings/Options.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CreateMagicGames.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/IsWhiteListed.h"
#include "solitaire/services/SolitaireService.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/sound/GameSounds.h"

namespace quor::solitaire {

namespace {
// Shared by every Options object, so a listener can connect to the signals before any tab exists,
// and the zero/many choice survives closing and reopening the tab.
struct ToolState {
    bool nextZero = true;
    Signal<> viewGift;
    Signal<> freeSpins;
};

ToolState& tools()
{
    static ToolState state;
    return state;
}

// Does nothing while there is no view root.
void goTo(const std::string& id)
{
    if (const auto view = SolitaireView::instance()) {
        view->genericGoToScreen(id);
    }
}

// Sends the achievements blob as it is now, so callers change the model first.
void postProgress()
{
    SolitaireCommandsService::postAchievements(SolitaireModel::achievements()->blob, {});
}
} // namespace

// Describes one toggle as data: localization keys for the caption and the two states, the name
// used for analytics, and the functions that read and write the setting. applyMusic marks the
// setting whose change must also start or stop the music at once.
struct Options::ToggleSetting {
    const char* label;
    const char* off;
    const char* on;
    const char* analyticName;
    bool (*read)();
    void (*write)(bool);
    bool applyMusic;
};

Options::Options()
{
    core::Log::analytic("ui-options", "__constructor");
}

Signal<>& Options::onViewGift()
{
    return tools().viewGift;
}

Signal<>& Options::onFreeSpins()
{
    return tools().freeSpins;
}

bool Options::nextZero()
{
    return tools().nextZero;
}

void Options::registerClass()
{
    common::ComponentRegistry::add<Options>(NAME);
}

void Options::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("musicToggle").skinnable("soundToggle").skinnable("fbToggle").skinnable("freeCoinsToggle");
    marks.skinnable("musicLabel").skinnable("soundLabel").skinnable("fbLabel").skinnable("freeCoinsLabel");
    marks.skinnable("newMissions")
        .skinnable("resetAchievementsButton")
        .skinnable("resetAnAchievementButton")
        .skinnable("zeroCoinsButton")
        .skinnable("slotMachineButton")
        .skinnable("viewGift")
        .skinnable("sendRequestButton")
        .skinnable("serviceStaging");
}

void Options::initialize()
{
    common::QuorComponent::initialize();
    setUpToggles();
    setUpTools();
}

// Matches by pointer identity, and whatever is not one of the first three toggles gets
// freeCoinsLabel. A new toggle therefore needs its own branch here, or it would overwrite the
// caption of the reminders.
std::shared_ptr<common::QuorLabel> Options::captionOf(const std::shared_ptr<common::QuorToggle>& toggle) const
{
    if (toggle == musicToggle) {
        return musicLabel;
    }
    if (toggle == soundToggle) {
        return soundLabel;
    }
    if (toggle == fbToggle) {
        return fbLabel;
    }
    return freeCoinsLabel;
}

void Options::setUpToggles()
{
    static constexpr ToggleSetting kMusic{
        "sett_music", "off", "on", "music", &GameSettings::MUSIC_ON, &GameSettings::setMUSIC_ON, true};
    static constexpr ToggleSetting kSound{
        "sett_sound", "off", "on", "sound", &GameSettings::SOUND_ON, &GameSettings::setSOUND_ON, false};
    static constexpr ToggleSetting kFeed{"fbposttofeed", "no", "yes", "posttofb",
        &GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK, &GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK, false};
    static constexpr ToggleSetting kReminders{"freecoins_toggle", "off", "on", "freeCoinSpam",
        &GameSettings::FREE_COINS_SPAM, &GameSettings::setFREE_COINS_SPAM, false};
    setUpToggle(musicToggle, kMusic);
    setUpToggle(soundToggle, kSound);
    setUpToggle(fbToggle, kFeed);
    setUpToggle(freeCoinsToggle, kReminders);
}

void Options::setUpToggle(const std::shared_ptr<common::QuorToggle>& toggle, const ToggleSetting& setting)
{
    if (!toggle) {
        return;
    }
    if (const auto caption = captionOf(toggle)) {
        caption->setText(common::Localization::getString(setting.label));
    }
    if (const auto& off = toggle->offLabel()) {
        off->setText(common::Localization::getString(setting.off));
    }
    if (const auto& on = toggle->onLabel()) {
        on->setText(common::Localization::getString(setting.on));
    }
    toggle->setSelected(setting.read());
    // Connected after the state is set, so that opening the tab writes nothing.
    toggle->onChange.add(*this, bind([this, toggle = std::weak_ptr(toggle), setting] {
        // The toggle's own signal holds this handler, so a strong pointer in the capture would
        // make the toggle keep itself alive. The setting is captured by value and does not depend
        // on the caller's reference.
        const auto held = toggle.lock();
        if (!held) {
            return;
        }
        const bool on = held->isSelected();
        core::Log::analytic("ui-options", setting.analyticName, on ? "true" : "false");
        // The value is stored before the music is told, because musicOnOff takes no argument and
        // reads MUSIC_ON itself.
        setting.write(on);
        if (setting.applyMusic) {
            GameSounds::musicOnOff();
        }
    }));
}

void Options::setUpTools()
{
    // Decided once for each initialization. When the tools stay hidden, the early return below
    // also leaves them without captions and handlers.
    _toolsShown
        = core::DeviceUtil::isDesktopRuntime() || core::DeviceUtil::isDebugger() || IsWhiteListed::isWhiteListed();
    setToolsVisible(_toolsShown);
    if (!_toolsShown) {
        return;
    }
    relabelTools();
    const auto on = [this](const std::shared_ptr<common::QuorButton>& button, std::function<void()> action) {
        if (button) {
            button->onRelease.add(*this, bind(std::move(action)));
        }
    };
    on(newMissions, [] {
        SolitaireCommandsService::putNewMatchSinglePlayer(
            [] { goTo(SolitaireView::GAME); }, [](GameModel& game) { CreateMagicGames::deal(game); });
    });
    // The model is cleared before posting, so the blob that goes out already holds the cleared
    // progress. The next tool follows the same order.
    on(resetAchievementsButton, [] {
        SolitaireModel::achievements()->clear();
        postProgress();
    });
    on(resetAnAchievementButton, [] {
        SolitaireModel::achievements()->clearCurrentAchievement();
        postProgress();
    });
    on(zeroCoinsButton, [this] { zeroOrMany(); });
    // The screen change is requested first, so listeners to the signal run after it.
    on(slotMachineButton, [] {
        goTo(SolitaireView::SLOTMACHINE);
        tools().freeSpins.dispatch();
    });
    on(viewGift, [] { tools().viewGift.dispatch(); });
    // Opens the map, as its caption "View Map" says, whatever the field's name suggests.
    on(sendRequestButton, [] { goTo(SolitaireView::MAP); });
    // The swap changes what isStaging reports, so the captions are refreshed right after it.
    on(serviceStaging, [this] {
        SolitaireService::swapToStagingBackAndForth();
        relabelTools();
    });
}

void Options::zeroOrMany()
{
    // Takes the current choice and stores its opposite in one step. On the first press zero is
    // true, nextZero becomes false and the caption turns to "Many Coins&Gems"; the second press
    // passes false and turns it back.
    const bool zero = std::exchange(tools().nextZero, !tools().nextZero);
    SolitaireModel::currency()->setZeroCoinsAndGems(zero);
    relabelTools();
}

// Sets every caption, though only two depend on state. The wallet caption names what the next
// press will do, and the staging one reads as current service, arrow, target: "PROD=>STAGING"
// means production is in use now.
void Options::relabelTools()
{
    const auto label = [](const std::shared_ptr<common::QuorButton>& button, const std::string& text) {
        if (button) {
            button->setLabel(text);
        }
    };
    label(newMissions, "New Missions");
    label(resetAchievementsButton, "Reset All Achievements");
    label(resetAnAchievementButton, "Reset Current Achievement");
    label(zeroCoinsButton, tools().nextZero ? "Zero Coins&Gems" : "Many Coins&Gems");
    label(slotMachineButton, "SlotMachine");
    label(viewGift, "View GIFT");
    label(sendRequestButton, "View Map");
    label(serviceStaging, SolitaireService::isStaging() ? "STAGING=>PROD" : "PROD=>STAGING");
}

void Options::setToolsVisible(bool visible)
{
    for (const auto& button : {newMissions, resetAchievementsButton, resetAnAchievementButton, zeroCoinsButton,
             slotMachineButton, viewGift, sendRequestButton, serviceStaging}) {
        if (button) {
            button->setVisible(visible);
        }
    }
}

} // namespace quor::solitaire
