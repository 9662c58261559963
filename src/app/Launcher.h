#pragma once

#include "app/DeploymentSettings.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace quor {
class EngineHost;
namespace display {
class Sprite;
}
namespace io {
class ProfileLock;
}
} // namespace quor

namespace quor::app {

class EmbeddedServer;
class solitaire;

/// What the game is started with, as its command line gives it. Empty means the default.
struct LaunchOptions {
    std::string profile = "default";
    std::filesystem::path data;
    /// The game server's address; without one the game serves itself.
    std::string server;
    /// Authorities to check the server's certificate against.
    std::filesystem::path ca;
    std::filesystem::path settings;
    std::filesystem::path content;
    /// The window's size in pixels; 0 fits the display.
    int width = 0;
    int height = 0;
    bool desktop = false;
};

/// Sets up one run of the game and starts it: the profile's data folder and its lock, the
/// deployment settings, the content pack, the game server (the given one, or one inside this
/// process), the window with its engine and overlay, every service the rooms above need, and
/// the application object. Both the game's program and the robot start the game through it.
class Launcher {
public:
    /// The embedded server may take this long to answer the requests still out at close.
    static constexpr int CLOSE_WAIT_MS = 3000;

    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    /// Everything up to the application's start-up; on failure one line fit for the player, and
    /// nothing is left open.
    std::optional<std::string> open(const LaunchOptions& options, RuntimeOptions runtime = {});
    EngineHost& host();
    std::shared_ptr<solitaire> app() const { return _app; }
    const DeploymentSettings& settings() const { return _settings; }
    /// The game server's address in use.
    const std::string& serverUrl() const { return _serverUrl; }

    /// Runs the loop until the window closes, then close().
    void run();
    /// Lets the file writes and the server requests in flight finish (bounded), then takes the
    /// window, the embedded server and the profile's lock away.
    void close();

    /// The pack folder next to the program: its parent's "content".
    static std::filesystem::path defaultContent();
    /// Parses "WxH"; false for anything else or a side outside 1..4096.
    static bool parseSize(const std::string& text, int& width, int& height);

private:
    std::optional<std::string> prepareFolders(const LaunchOptions& options);
    std::optional<std::string> loadSettings(const LaunchOptions& options);
    std::optional<std::string> checkServer(const LaunchOptions& options);
    /// The given address, or the embedded server made on a worker; the future holds its failure.
    std::future<std::optional<std::string>> startServer(const LaunchOptions& options);
    std::optional<std::string> openWindow(const LaunchOptions& options, RuntimeOptions runtime);
    void startApplication(const LaunchOptions& options);

    std::unique_ptr<io::ProfileLock> _lock;
    std::unique_ptr<EmbeddedServer> _server;
    std::shared_ptr<EngineHost> _host;
    std::shared_ptr<display::Sprite> _holder;
    std::shared_ptr<solitaire> _app;
    DeploymentSettings _settings;
    std::string _serverUrl;
    std::vector<Connection> _connections;
};

} // namespace quor::app
