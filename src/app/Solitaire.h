#pragma once

#include "app/ShellParts.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor {
class OverlayItem;
class Timer;
struct UncaughtError;
namespace display {
class DisplayObject;
class Engine2D;
class Sprite;
} // namespace display
namespace core {
class IPlatform;
class DelayedCall;
} // namespace core
} // namespace quor

namespace quor::app {

class SolitaireSplash;

/// The application object: it carries the game from launch to its first screen, checking the
/// client version against the server's record, loading the configuration and the strings, then
/// building the view root and the particle scene once both the strings and the GPU context
/// exist, in either order. The splash and the update notice live on the native overlay. It also
/// follows activation and deactivation, watches the version while the game runs, and marks a run
/// whose state can no longer be trusted so that it quits at its next deactivation.
///
/// Make it with create<solitaire>(); the host calls contextCreated() once the GPU context exists
/// and hands it the root holder that the view root goes into. Callbacks run on the main thread.
class solitaire : public Object {
public:
    static constexpr const char* READY_GAME_EVENT = "READY_GAME";
    static constexpr double MIN_VERSION_CHECK_TIME_S = 300;
    static constexpr std::int32_t MIN_VERSION_CHECK_TIME_MS = 120000;
    static constexpr double DESIGN_WIDTH = 320;
    static constexpr double DESIGN_HEIGHT = 480;
    static constexpr double SPLASH_BAR_POSITION = 0.8;
    static constexpr double ASSETS_SHARE = 0.8;
    static constexpr double STRINGS_SHARE = 0.85;
    static constexpr double RESIZE_LOG_DELAY_MS = 1000;
    static constexpr double ANALYTICS_START_DELAY_S = 5;
    static constexpr const char* UPDATE_NOTICE = "There is a new version of the game, please update !";

    using RegisterMaker = std::function<void()>;

    solitaire(std::shared_ptr<core::IPlatform> platform, std::shared_ptr<OverlayItem> overlay, bool desktop,
        RegisterMaker serviceRegister, ShellParts parts, std::string branchName = "live");

    /// The platform of the run, set first of all.
    static std::shared_ptr<core::IPlatform>& platform();
    /// The application object, or null.
    static std::shared_ptr<solitaire> instance();

    /// The GPU context exists; the view root goes into holder once the strings are ready too.
    void contextCreated(std::shared_ptr<display::Sprite> holder);
    /// The stage has a new size in pixels; screenWidth and screenHeight are the display's.
    void resized(int width, int height, int screenWidth, int screenHeight);

    /// Deactivation (to the background) and activation (back again).
    void deactivate();
    void activate();
    /// Logs the error as an ERROR line with its stack, drains the busy overlay and marks the run
    /// for quitting at its next deactivation.
    void uncaughtErrorHandler(const UncaughtError& error);
    void dispatchGameReadyEvent();

    /// "READY_GAME": every activation and after each sign-in attempt.
    Signal<> onGameReady;
    /// After the splash went and rendering started.
    Signal<> onStarted;

    bool stringsReady() const { return _stringsReady; }
    bool gpuContextReady() const { return _contextReady; }
    bool ready3d() const { return _ready3d; }
    bool started() const { return _started; }
    /// The update notice stopped start-up.
    bool outdated() const { return _outdated; }
    bool versionCheckArmed() const;
    const std::shared_ptr<display::DisplayObject>& viewRoot() const { return _viewRoot; }
    std::shared_ptr<SolitaireSplash> splash() const { return _splash; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void fetchVersion();
    void versionArrived();
    bool showNoticeIfOutdated(bool logEvent);
    void showUpdateNotice();
    void loadAssets();
    void assetsLoaded();
    void stringsLoaded();
    void bothReady();
    void warmUp();
    void start();
    void status(const std::string& text);

    void listenToActivation();
    void versionCheck();
    void armVersionCheck();
    void stopVersionCheck();
    void periodicVersionArrived();

    std::shared_ptr<OverlayItem> _overlay;
    bool _desktop;
    RegisterMaker _serviceRegister;
    ShellParts _parts;
    std::string _branchName;
    std::shared_ptr<SolitaireSplash> _splash;
    std::shared_ptr<display::Sprite> _holder;
    std::shared_ptr<display::DisplayObject> _viewRoot;
    std::shared_ptr<core::DelayedCall> _versionTimer;
    std::shared_ptr<Timer> _resizeLog;
    std::shared_ptr<OverlayItem> _notice;
    Connection _uncaught;
    std::vector<Connection> _activation;
    std::int32_t _lastVersionCheck = 0;
    bool _stringsReady = false;
    bool _contextReady = false;
    bool _ready3d = false;
    bool _started = false;
    bool _outdated = false;
};

} // namespace quor::app
