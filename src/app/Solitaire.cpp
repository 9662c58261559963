/*
 * Runs start-up as a chain of callbacks: version record, assets, strings, then the view root, the
 * atlases and the first rendering. Each step calls the next from its completion, and where a slot
 * in _parts is empty it goes on at once, so the chain can also run through inside one call. The
 * GPU context arrives from outside the chain, and stringsLoaded() and contextCreated() meet in
 * bothReady() through their two flags. The splash shows progress until start() drops it; after
 * that, status texts and error lines find no splash and do nothing.
 */
#include "app/Solitaire.h"

#include "app/SolitaireSplash.h"
#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/AssetEmbeds.h"
#include "core/loading/EmergencyPopup.h"
#include "core/logging/Log.h"
#include "core/platform/IPlatform.h"
#include "core/service/IQuorvaneAnalytic.h"
#include "core/service/QuorvaneAnalyticMultiples.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "engine/runtime/Uncaught.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/VersionModel.h"
#include "solitaire/services/ClientVersion.h"
#include "solitaire/services/SolitaireUpdate.h"

#include <cmath>

namespace quor::app {

namespace {

using quor::solitaire::ClientVersion;
using quor::solitaire::SolitaireModel;
using quor::solitaire::SolitaireUpdate;

constexpr double PERCENT = 100;
constexpr const char* GA_MASK = "ga_mask";

// A weak pointer, so that this static does not keep the application object alive; instance() gives
// null before onCreate() and after the last owner has let go.
std::weak_ptr<solitaire>& heldInstance()
{
    static std::weak_ptr<solitaire> held;
    return held;
}

// Rounds to the nearest whole percent, halves upward: 0.125 gives 12.5, then 13, while 0.124 gives
// 12.
int wholePercent(double fraction)
{
    return static_cast<int>(std::floor(fraction * PERCENT + 0.5));
}

} // namespace

solitaire::solitaire(std::shared_ptr<core::IPlatform> platform, std::shared_ptr<OverlayItem> overlay, bool desktop,
    RegisterMaker serviceRegister, ShellParts parts, std::string branchName)
    : _overlay(std::move(overlay)),
      _desktop(desktop),
      _serviceRegister(std::move(serviceRegister)),
      _parts(std::move(parts)),
      _branchName(std::move(branchName))
{
    // The static slot takes a copy before the pointer is moved on; in the other order it would be
    // left null.
    solitaire::platform() = platform;
    core::Platform::install(std::move(platform));
    core::DeviceUtil::setDesktopRuntime(desktop);
}

std::shared_ptr<core::IPlatform>& solitaire::platform()
{
    static std::shared_ptr<core::IPlatform> held;
    return held;
}

std::shared_ptr<solitaire> solitaire::instance()
{
    return heldInstance().lock();
}

void solitaire::onCreate()
{
    // shared_from_this() needs a shared_ptr that already owns the object, so this cannot be done
    // in the constructor.
    heldInstance() = std::static_pointer_cast<solitaire>(shared_from_this());
    std::weak_ptr<solitaire> weak = heldInstance();
    // The log target stays registered after this object is disposed, so it holds a weak pointer
    // and checks the splash for each line.
    core::Log::addErrorTarget([weak](const std::string& line) {
        if (auto self = weak.lock(); self && self->_splash) {
            self->_splash->setStatus(line);
        }
    });
    // Connected before the service register runs, so that errors reported during the rest of
    // start-up already reach the handler.
    _uncaught
        = Uncaught::onError().add(*this, bind([this](const UncaughtError& error) { uncaughtErrorHandler(error); }));
    SolitaireUpdate::uncaughtErrorHandler() = _uncaught;

    if (_serviceRegister) {
        _serviceRegister();
    }
    core::Log::analytic("solitaire", "start");

    auto embeds = common::AssetEmbeds::forDevice();
    common::AssetManager::setEmbeds(embeds);
    common::AssetManager::setFileNotFoundImage(embeds->fileNotFoundImage());

    _splash = create<SolitaireSplash>();
    if (_overlay) {
        _overlay->addChild(_splash);
    }
    // The screen size may be known before the splash exists; if it is not, the next resized() does
    // the fitting.
    if (core::AppUtil::isInitialized()) {
        _splash->fit(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
    }
    // Comes last because without a fetch slot the following steps run inside this call, and they
    // need the embeds, the services and the splash.
    fetchVersion();
}

void solitaire::onDispose()
{
    _uncaught.disconnect();
    if (_versionTimer) {
        _versionTimer->dispose();
    }
    if (_splash) {
        _splash->removeFromParent();
        _splash->dispose();
    }
    Object::onDispose();
}

void solitaire::status(const std::string& text)
{
    if (_splash) {
        _splash->setStatus(text);
    }
}

void solitaire::fetchVersion()
{
    status("Loading Configuration...");
    // Stamped when the request goes out, not when the answer comes; versionCheck() measures its
    // minimum gap from this time.
    _lastVersionCheck = static_cast<std::int32_t>(Clock::nowMs());
    if (!_parts.fetchVersion) {
        versionArrived();
        return;
    }
    _parts.fetchVersion(_branchName, bind([this] { versionArrived(); }));
}

void solitaire::versionArrived()
{
    if (showNoticeIfOutdated(true)) {
        // Nothing more loads and no check is armed until the player takes the update.
        _outdated = true;
        return;
    }
    const auto& version = *SolitaireModel::version();
    // The entry for this client version may be null, and it is handed over as it is.
    SolitaireUpdate::setNewGameConfig(version.getConfig(ClientVersion::VERSION));
    if (auto analytics = core::QuorvaneServiceLocator::quorvaneAnalytic()) {
        analytics->setAppVersion(
            core::DeviceUtil::getPlatform() + "_" + std::to_string(static_cast<int>(ClientVersion::VERSION)));
    }
    // Armed before the assets load, so the version watch already covers the loading time.
    armVersionCheck();

    // A version with no entry of its own counts as published when a configuration override is set.
    // Only a debugger run with an overlay stops for the popup, and then loading goes on from the
    // popup's callback; other runs load straight away.
    const bool unpublished
        = !version.getConfig(ClientVersion::VERSION) && common::AssetManager::configOverride().empty();
    if (unpublished && core::DeviceUtil::isDebugger() && _overlay) {
        _notice = create<core::EmergencyPopup>(_overlay,
            "This client version is missing from the configuration list: publish the assets from the deployment tab "
            "of the desktop editor.",
            true, bind([this] { loadAssets(); }));
        return;
    }
    loadAssets();
}

// Only Android, iOS and desktop runs are held to the minimum, and an equal version passes: a
// client at 12 is fine with a minimum of 12 but not with 13. True means outdated even when there
// was no overlay to show the notice on, so versionArrived() still stops start-up.
bool solitaire::showNoticeIfOutdated(bool logEvent)
{
    const auto& os = core::DeviceUtil::os();
    const bool watched = os == core::DeviceUtil::ANDROID || os == core::DeviceUtil::IOS || _desktop;
    const double minimum = SolitaireModel::version()->getMinClientVersion();
    if (!watched || ClientVersion::VERSION >= minimum) {
        return false;
    }
    if (logEvent) {
        auto record = serial::Value::object();
        record.asObject().set("client", ClientVersion::VERSION);
        record.asObject().set("minRequired", minimum);
        core::Log::analytic("solitaire", "versionOutOfDate", record);
    }
    showUpdateNotice();
    return true;
}

void solitaire::showUpdateNotice()
{
    if (!_overlay) {
        core::Log::warn("solitaire: no overlay for the update notice");
        return;
    }
    // _notice is shared with the popup for an unpublished version, so whichever is up gives way
    // and two never stack.
    if (_notice) {
        _notice->removeFromParent();
        _notice->dispose();
    }
    _notice = create<core::EmergencyPopup>(_overlay, UPDATE_NOTICE, true, [] { SolitaireUpdate::forceUpdateGame(); });
}

void solitaire::loadAssets()
{
    // On this path no bar is made, and the later progress updates on the splash have no effect.
    if (!_parts.loadAssets) {
        assetsLoaded();
        return;
    }
    if (_splash) {
        _splash->showProgress(SPLASH_BAR_POSITION);
    }
    // The text shows the share of the assets alone, the bar the share of the whole start-up:
    // progress 0.5 reads "Loading 50%" and sets the bar to 0.4.
    _parts.loadAssets(bind([this] { assetsLoaded(); }), bind([this](double progress) {
        status("Loading " + std::to_string(wholePercent(progress)) + "%");
        if (_splash) {
            _splash->updateProgress(progress * ASSETS_SHARE);
        }
    }));
}

void solitaire::assetsLoaded()
{
    status("Loading " + std::to_string(static_cast<int>(PERCENT)) + "%");
    status("Initializing Localization");
    if (_parts.loadStrings) {
        _parts.loadStrings(bind([this] { stringsLoaded(); }));
    } else {
        stringsLoaded();
    }
    // Runs after the strings were asked for. If they arrive inside that call and the context
    // exists, the steps after them have run before the mask is set. A constant without leading
    // digits gives a mask of 0.
    if (common::AssetManager::config()) {
        const auto mask = std::strtoul(common::AssetManager::getConstant(GA_MASK).c_str(), nullptr, 10);
        core::QuorvaneAnalyticMultiples::setShowingMask(static_cast<std::uint32_t>(mask));
    }
}

void solitaire::stringsLoaded()
{
    // A repeated completion is ignored, so the bar does not fall back and the view root is not
    // built again.
    if (_stringsReady) {
        return;
    }
    if (_splash) {
        _splash->updateProgress(STRINGS_SHARE);
    }
    _stringsReady = true;
    if (_contextReady) {
        bothReady();
    }
}

// Only the first holder is kept; a later call returns before touching it.
void solitaire::contextCreated(std::shared_ptr<display::Sprite> holder)
{
    if (_contextReady) {
        return;
    }
    _holder = std::move(holder);
    _contextReady = true;
    if (_stringsReady) {
        bothReady();
    }
}

void solitaire::bothReady()
{
    if (_ready3d) {
        return;
    }
    // Activation is followed only from here on, so deactivate() and activate() are not called by
    // the runtime while the view root and scene are still missing.
    listenToActivation();
    status("3D Context Created");
    if (_parts.makeViewRoot) {
        _viewRoot = _parts.makeViewRoot();
    }
    if (_viewRoot && _holder) {
        _holder->addChild(_viewRoot);
    }
    if (_parts.makeScene) {
        _parts.makeScene();
    }
    // Must be set before warmUp(), because start() returns at once while it is false.
    _ready3d = true;
    warmUp();
}

void solitaire::warmUp()
{
    // The slot answers whether it has work to wait for; if not, start() is called here instead of
    // from the completion. The bar covers its last stretch in this step: progress 0.5 gives 0.85 +
    // 0.15 * 0.5 = 0.925.
    const bool busy = _parts.warmAtlases
        && _parts.warmAtlases(bind([this](double progress) {
               status("Preloading Images: " + std::to_string(wholePercent(progress)));
               if (_splash) {
                   _splash->updateProgress(STRINGS_SHARE + (1 - STRINGS_SHARE) * progress);
               }
           }),
            bind([this] {
                status("");
                start();
            }));
    if (!busy) {
        start();
    }
}

// Can be reached from the atlas completion and from warmUp() itself; _started lets only the first
// call through. onStarted comes last, so its listeners find the splash gone and the engine
// running.
void solitaire::start()
{
    if (!_ready3d || _started) {
        return;
    }
    if (_splash) {
        _splash->removeFromParent();
        _splash->dispose();
        _splash.reset();
    }
    if (auto engine = display::Engine2D::current()) {
        engine->start();
    }
    _started = true;
    if (_parts.loadMusic) {
        _parts.loadMusic();
    }
    if (_parts.freeRewardsStart) {
        _parts.freeRewardsStart();
    }
    SolitaireUpdate::promptToUpdateWhenUpdateAvailable();
    onStarted.dispatch();
}

void solitaire::resized(int width, int height, int screenWidth, int screenHeight)
{
    // One timer serves all resizes and is wound back by each, so a burst gives one record: sizes
    // at 0, 400 and 800 ms are logged once, at about 1800 ms, with the values of that moment.
    if (!_resizeLog) {
        _resizeLog = create<Timer>(RESIZE_LOG_DELAY_MS, 1);
        _resizeLog->onTimer.add(*this, bind([] {
            auto record = serial::Value::object();
            record.asObject().set("os", core::DeviceUtil::os());
            record.asObject().set("width", core::AppUtil::fullSizeWidth() * core::AppUtil::scale());
            record.asObject().set("height", core::AppUtil::fullSizeHeight() * core::AppUtil::scale());
            core::Log::analytic("solitaire", "stageResize", record);
        }));
    }
    _resizeLog->reset();
    _resizeLog->start();

    // If the new size is refused, the holder and the splash keep their former scale and size,
    // though the log timer is already running.
    if (!core::AppUtil::init({width, height, screenWidth, screenHeight}, DESIGN_WIDTH, DESIGN_HEIGHT, false, true)) {
        return;
    }
    if (_holder) {
        _holder->setScaleX(core::AppUtil::scale());
        _holder->setScaleY(core::AppUtil::scale());
    }
    if (_splash) {
        _splash->fit(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
    }
}

} // namespace quor::app
