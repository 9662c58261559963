/*
 * Connects the game's own classes to the hooks of the lower layers, so that the application object
 * and the services need not know the screens, models and commands behind them. installServices
 * fills process-wide slots before the application exists; platform, registerSettings and
 * shellParts build what its constructor function is given; connectApplication then ties signals to
 * the finished object. uninstall empties the slots that would hold on to this run's objects. Most
 * hooks look up their target when they are called, not when they are installed, because views,
 * wallets and scenes come and go during a run.
 */
#include "app/ShellWiring.h"

#include "app/BadgeCount.h"
#include "app/Solitaire.h"
#include "app/services/InAppPurchaseAndroid.h"
#include "app/services/PushNotificationAndroid.h"
#include "app/services/ServiceLocatorRegister_Android.h"
#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/particles/Vfx.h"
#include "common/ui/QuorAtlasImage.h"
#include "core/logging/Log.h"
#include "core/platform/MobilePlatform.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/SocialNetworkMobile.h"
#include "core/social/auth/FacebookSignInPanel.h"
#include "engine/display/Engine2D.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/serial/Json.h"
#include "native/push/PushService.h"
#include "native/signon/FacebookWebSession.h"
#include "native/signon/ServerSignOn.h"
#include "native/signon/ServerWebSession.h"
#include "native/signon/SignOnExtension.h"
#include "native/socialweb/SocialWebApi.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/commands/service/ServiceCurrencyServer.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/VersionModel.h"
#include "solitaire/services/ClientVersion.h"
#include "solitaire/services/IsWhiteListed.h"
#include "solitaire/services/SolitaireUpdate.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/ViewServiceCommandView.h"
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"
#include "solitaire/view/game/GameScreen.h"
#include "solitaire/view/game/LoadingScreen.h"
#include "solitaire/view/gameover/GameOverScreen.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "solitaire/view/login/Login.h"
#include "solitaire/view/newgame/NewGame.h"
#include "solitaire/view/notification/XLocalNotification.h"
#include "solitaire/view/settings/Settings.h"
#include "solitaire/view/sound/GameSounds.h"

namespace quor::app {

namespace {

namespace game = quor::solitaire;

// Kept in the profile's data folder, so each profile has a push device of its own.
constexpr const char* PUSH_DEVICE_FILE = "push-device.json";

/// Hands the store's unclaimed orders to the wallet once the wallet holds the server's copy.
bool armUnclaimedPurchases()
{
    const auto& wallet = game::SolitaireModel::currency();
    auto store = std::dynamic_pointer_cast<InAppPurchaseAndroid>(core::QuorvaneServiceLocator::quorvaneInAppPurchase());
    // False means "not yet": the caller tries again when the wallet changes. Without a pushed blob
    // the wallet has no server copy to credit an order against.
    if (!wallet || !wallet->lastPushedBlob || !store) {
        return false;
    }
    store->setUnclaimedPurchaseHandler(
        [](const std::string& productId, const std::string& orderId, const std::string& receipt) {
            // After a sign-out the wallet is a new one that may not have loaded: the order then
            // waits at the store for the next run.
            const auto& current = game::SolitaireModel::currency();
            // True only if the credit itself succeeded; a missing or unloaded wallet answers false
            // without trying.
            return current && current->lastPushedBlob && current->creditPurchase(productId, orderId, receipt);
        });
    return true;
}

// True promises that done will come from the loader's completion signal. False means that the
// loader is idle and neither callback will be called, so the caller must go on by itself.
bool warmAtlases(ShellParts::Progress progress, ShellParts::Done done)
{
    for (const auto* id : ShellWiring::WARM_ATLAS_IMAGES) {
        // Asking is enough: the loader fetches the atlas behind the picture.
        if (auto image = common::AssetManager::getAtlasImage(id)) {
            // Only the picture made for the request is given back; a null one, from an id that
            // yields no picture, is skipped.
            image->dispose();
        }
    }
    auto& loader = common::AssetManager::assetLoader();
    if (!loader.loading()) {
        return false;
    }
    // Shared, because the completion handler has to reach both connections, its own among them,
    // after this function has returned.
    auto connections = std::make_shared<std::vector<Connection>>();
    connections->push_back(loader.onQueueProgress.add(std::move(progress)));
    connections->push_back(loader.onQueueComplete.add([connections, done = std::move(done)] {
        // Both handlers go before done runs. Otherwise a later queue, perhaps one that done itself
        // starts, would report to this start-up step again.
        for (auto& connection : *connections) {
            connection.disconnect();
        }
        done();
    }));
    return true;
}

} // namespace

void ShellWiring::installServices(
    const DeploymentSettings& settings, const std::string& serverUrl, const std::shared_ptr<OverlayItem>& overlay)
{
    // The slots filled below outlive this call and may outlive the window, so they hold the
    // overlay weakly.
    std::weak_ptr<OverlayItem> overlayRoot = overlay;
    game::ServiceCommandView::installed() = std::make_shared<game::ViewServiceCommandView>(overlayRoot);
    game::CurrencyModel::setServer(std::make_shared<game::ServiceCurrencyServer>());
    // The provider is a factory that makes a new sign-on object at each call, whereas the web
    // session below is a single object shared until uninstall.
    native::SignOnExtension::provider()
        = [serverUrl, overlayRoot] { return create<native::ServerSignOn>(serverUrl, overlayRoot); };
    native::FacebookWebSession::instance() = create<native::ServerWebSession>(serverUrl);
    game::registerSolitaireClasses();
    // A guest's wallet and progress wait in local storage; unregistered, they would read as
    // broken files and be removed before the next sign-in could offer them.
    game::CachedBlobs::registerWithCache();
    // The lookup runs when a constant is asked for, so it can be installed here, long before the
    // assets are loaded.
    game::Constants::setLookup([](const std::string& key) { return common::AssetManager::getConstant(key); });
    game::IsWhiteListed::setTesterList(settings.testers);
    game::LifeGemManager::Hooks lives;
    lives.hideGems = [] {
        // There may be no view root yet, or none any more; the call then does nothing.
        if (auto root = game::SolitaireView::instance()) {
            root->hideGems();
        }
    };
    lives.handleLifeTimer = [] { game::CoinOfTheDayForFree::handleCoinsOfTheDay(game::CoinOfTheDayForFree::GEMSLIFE); };
    lives.track = [](const std::string& category, const std::string& action, const std::string& json) {
        // The hook passes its details as JSON text, while the analytics log takes a parsed value.
        core::Log::analytic(category, action, serial::Json::parse(json));
    };
    game::LifeGemManager::setHooks(std::move(lives));

    // SolitaireUpdate gets its popup, touch block and quit as functions and so needs no knowledge
    // of the view or the runtime. The four settings are undone together by reset() in uninstall.
    game::SolitaireUpdate::setApplicationId(settings.applicationId);
    game::SolitaireUpdate::setPopupShower(
        [](std::shared_ptr<game::PopupModel> popup) { game::SolitaireView::showPopup(popup); });
    game::SolitaireUpdate::setTouchBlocker([] { game::TouchBlock::hold(game::TouchBlockOwner::ForcedUpdate); });
    game::SolitaireUpdate::setQuitter([] { Runtime::instance().quit(); });
}

// Builds a new platform at each call; nothing is stored here, so the caller owns the result.
std::shared_ptr<core::IPlatform> ShellWiring::platform(
    const std::string& serverUrl, const std::shared_ptr<OverlayItem>& overlay)
{
    auto social = std::make_shared<core::SocialNetworkMobile>(
        std::make_shared<native::SocialWebApi>(serverUrl), core::FacebookSignInPanel::factory(overlay));
    return std::make_shared<core::MobilePlatform>(social);
}

// Reads io::Paths::data() for the push device's store, so the profile must have been chosen before
// this is called.
ServiceRegisterSettings ShellWiring::registerSettings(
    const DeploymentSettings& settings, const std::string& serverUrl, const std::shared_ptr<Overlay>& overlay)
{
    ServiceRegisterSettings made;
    made.trackerId = settings.trackerId;
    made.pushSenderId = settings.pushSenderId;
    made.displayTitle = settings.displayTitle;
    made.publicKey = settings.publicKey;
    made.facebookAppId = settings.facebookAppId;
    made.overlay = overlay;
    made.soundPlayer = [](const std::string& sound) { game::GameSounds::playSound(sound); };
    // The text that comes with the busy signal is dropped: the loading animation starts without
    // one. The view is fetched at each call rather than captured.
    made.busy.up = [](const std::string&) { game::LoadingAnimView::getLoadingAnimView()->start(); };
    made.busy.down = [] { game::LoadingAnimView::getLoadingAnimView()->stop(); };

    PushGameHooks hooks;
    hooks.playSound = [](const std::string& sound) { game::GameSounds::playSound(sound); };
    hooks.wakePoller = [](std::function<void()> done) {
        // An empty function becomes a null pointer, so the poller is not handed a callback that
        // would throw when called. A real one is moved into shared storage, the form tickle takes.
        auto shared = done ? std::make_shared<const std::function<void()>>(std::move(done)) : nullptr;
        game::SolitaireCommandsService::refreshMatchesCommand().tickle(shared);
    };
    hooks.showBanner = [](const std::string& text) { game::XLocalNotification::createXLocalNotification(text); };
    hooks.freeRewards = [](const std::string& data, bool fromDisplay) {
        game::CoinOfTheDayForFree::handleNotification(data, fromDisplay);
    };
    auto device
        = create<native::PushService>(serverUrl, io::KeyValueStore::openFile(io::Paths::data() / PUSH_DEVICE_FILE));
    // The hooks are moved away here, so any new one has to be set above this line.
    made.push = ServiceLocatorRegister_Android::pushBinding(device, std::move(hooks));
    return made;
}

// Nothing is built here: the entries are functions, and the view, the assets and the scene come
// into being when the application calls them.
ShellParts ShellWiring::shellParts()
{
    ShellParts parts;
    parts.makeViewRoot = [] {
        // The screens that exist so far; each later one joins this list when it is built.
        game::SolitaireView::setScreenRegistration([](game::SolitaireView& root) {
            root.registerScreen<game::Login>(game::SolitaireView::LOGIN);
            root.registerScreen<game::Settings>(game::SolitaireView::SETTINGS);
            root.registerScreen<game::NewGame>(game::SolitaireView::NEW_GAME);
            root.registerScreen<game::Loading>(game::SolitaireView::LOADING);
            root.registerScreen<game::Game>(game::SolitaireView::GAME);
            root.registerScreen<game::GameOver>(game::SolitaireView::GAME_OVER);
        });
        return create<game::SolitaireView>();
    };
    parts.fetchVersion = [](const std::string& branch, ShellParts::Done done) {
        game::SolitaireCommandsService::getVersion(branch, std::move(done));
    };
    // Dereferences the version model's blob at the moment of the call, so it may run only after
    // fetchVersion has filled that model. The callbacks come as done, progress here, but as
    // progress, done in warmAtlases.
    parts.loadAssets = [](ShellParts::Done done, ShellParts::Progress progress) {
        common::AssetManager::init(
            *game::SolitaireModel::version()->blob, game::ClientVersion::VERSION, std::move(done), std::move(progress));
    };
    parts.loadStrings = [](ShellParts::Done done) { common::Localization::init(std::move(done)); };
    parts.warmAtlases = warmAtlases;
    parts.busyStart = [](bool effect, bool veil) { game::LoadingAnimView::getLoadingAnimView()->start(effect, veil); };
    parts.busyStop = [] { game::LoadingAnimView::getLoadingAnimView()->stop(); };
    parts.busyDrain = [] { game::LoadingAnimView::dealWithUncaughtError(); };
    parts.inLoginProcess = [] { return game::Login::isInLoginProcess(); };
    parts.loginHung = [] { return game::Login::somethingWentWrongInLoginProcess(); };
    parts.muteMusic = [](bool mute) { game::GameSounds::muteMusic(mute); };
    parts.loadMusic = [] {
        // The click sound is installed along with the music, in the same loading step.
        game::GameSounds::installClickSound();
        game::GameSounds::loadMusic();
    };
    parts.viewActivated = [] { game::SolitaireView::onActivate(); };
    parts.freeRewardsStart = [] { game::CoinOfTheDayForFree::initialize(); };
    parts.freeRewardsActivate = [] { game::CoinOfTheDayForFree::onActivate(); };
    parts.reportBadgeCount = [] { BadgeCount::report(); };
    parts.makeScene = [] {
        // Without a running 2D engine no scene is made, and pauseScene below then finds none and
        // does nothing.
        if (auto engine = display::Engine2D::current()) {
            common::Vfx::setScene(scene::Scene::create(*engine));
        }
    };
    parts.pauseScene = [](bool paused) {
        // Asked for at each call, because makeScene and uninstall change which scene is set, or
        // whether there is one.
        auto* scene = common::Vfx::sScene();
        if (!scene) {
            return;
        }
        paused ? scene->pause() : scene->resume();
    };
    return parts;
}

// Needs an application that a shared_ptr already owns: weak_from_this below would otherwise give
// an empty pointer, and the sign-in handler would do nothing.
void ShellWiring::connectApplication(solitaire& app, display::Stage& stage)
{
    game::CommandHandleKeyboard::registerKeyEvent(stage);
    creditUnclaimedPurchases(app);
    app.onGameReady.add(app, [] {
        // Looked up when the signal fires, since the push service may not exist when the handler
        // is added.
        if (auto push = PushNotificationAndroid::instance()) {
            push->readyGame();
        }
    });
    // The sign-in signal is static and can outlast the application, so the handler holds it
    // weakly. The pointer is to the base Object, hence the cast back before use.
    std::weak_ptr<Object> weak = app.weak_from_this();
    game::Login::attemptEnded().add(app, [weak] {
        if (auto held = std::dynamic_pointer_cast<solitaire>(weak.lock())) {
            held->dispatchGameReadyEvent();
        }
    });
}

void ShellWiring::creditUnclaimedPurchases(Object& owner)
{
    // If wallet, baseline and store are all there, the handler is set at once and no subscription
    // is needed.
    if (armUnclaimedPurchases()) {
        return;
    }
    // Shared by the change handler and the tasks it queues. If two changes arrive before the queue
    // runs, two tasks wait: the first arms the store and sets the flag, the second sees it and
    // does nothing. If the first fails, the second tries again, and so does the next change.
    auto armed = std::make_shared<bool>(false);
    game::SolitaireModel::currency()->onChange.add(owner, [armed](game::CurrencyModel&) {
        if (*armed) {
            return;
        }
        // A load sets the wallet's baseline only after its change signal.
        MainQueue::later([armed] { *armed = *armed || armUnclaimedPurchases(); });
    });
}

// Also runs after an open that failed before installServices, so it only clears slots and relies
// on nothing having been put there. The constants lookup, the tester list and the life hooks stay:
// their functions capture nothing, so they keep no object of this run alive, and the next
// installServices replaces them.
void ShellWiring::uninstall()
{
    game::ServiceCommandView::installed() = nullptr;
    game::CurrencyModel::setServer(nullptr);
    native::SignOnExtension::provider() = nullptr;
    native::FacebookWebSession::instance() = nullptr;
    game::SolitaireUpdate::reset();
    // The scene was made on the window's 2D engine, so it is let go here, before the launcher
    // closes the host.
    common::Vfx::setScene(nullptr);
}

} // namespace quor::app
