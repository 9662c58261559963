/*
 * Brings one run of the game up and takes it down again. open runs the cheap checks first, then
 * makes the server on a worker while the window opens on the calling thread, and starts the
 * application once both have succeeded. Each step returns an empty optional on success or a line
 * of text on failure, and a failure leads straight to close. close is also reached from run and
 * from the destructor, so it has to cope with members that were never made or are already gone.
 */
#include "app/Launcher.h"

#include "app/EmbeddedServer.h"
#include "app/ShellWiring.h"
#include "app/Solitaire.h"
#include "app/SolitaireAndroid.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/host/EngineHost.h"
#include "engine/io/FilePool.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Paths.h"
#include "engine/io/ProfileLock.h"
#include "engine/overlay/Overlay.h"
#include "solitaire/services/SolitaireService.h"

#include <charconv>
#include <chrono>
#include <future>
#include <stdexcept>

namespace quor::app {

namespace {

constexpr int MAX_SIDE = 4096;
constexpr const char* PACK_MARK = "config.xml";
constexpr const char* CONTENT_FOLDER = "content";

bool isHttpAddress(const std::string& url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

// prepareFolders, loadSettings and startServer all take the root from here, so the profile, the
// default settings file and the server's database stay under the same folder.
std::filesystem::path dataRoot(const LaunchOptions& options)
{
    return options.data.empty() ? io::Paths::defaultRoot() : options.data;
}

bool parseSide(std::string_view text, int& side)
{
    const auto* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, side);
    // The whole text must be the number: "600x2" stops at the x and is refused, as are "", "+5"
    // and " 5". A number out of range is refused after it was stored, so side may have changed
    // even when the result is false.
    return failure == std::errc{} && stop == end && side >= 1 && side <= MAX_SIDE;
}

} // namespace

Launcher::Launcher() = default;

Launcher::~Launcher()
{
    close();
}

std::optional<std::string> Launcher::open(const LaunchOptions& options, RuntimeOptions runtime)
{
    // The order matters: prepareFolders takes the profile's lock and sets the content path that
    // startServer reads later, and checkServer refuses a bad address before any server or window
    // is made.
    for (auto step : {&Launcher::prepareFolders, &Launcher::loadSettings, &Launcher::checkServer}) {
        if (auto failure = (this->*step)(options)) {
            close();
            return failure;
        }
    }
    // The server's database and the window's context take about as long each: made side by side.
    auto server = startServer(options);
    auto windowFailure = openWindow(options, std::move(runtime));
    // Waits for the worker even when the window has failed. Until then the worker may still be
    // writing _server and _serverUrl, which close and the lines below use.
    auto serverFailure = server.get();
    // If both failed, the server's line is the one reported.
    if (auto failure = serverFailure ? serverFailure : windowFailure) {
        close();
        return failure;
    }
    quor::solitaire::SolitaireService::setServiceUrls(_serverUrl, _serverUrl);
    startApplication(options);
    return std::nullopt;
}

std::optional<std::string> Launcher::prepareFolders(const LaunchOptions& options)
{
    const auto root = dataRoot(options);
    if (!io::Paths::useProfile(root, options.profile)) {
        return "the profile name \"" + options.profile + "\" may hold only letters, digits, '-' and '_'";
    }
    // The lock is taken on the profile's own folder, so useProfile must have run first.
    _lock = io::ProfileLock::acquire(io::Paths::data());
    if (!_lock->holds()) {
        return _lock->error();
    }
    const auto content = options.content.empty() ? defaultContent() : options.content;
    std::error_code failure;
    // The error_code form makes a missing folder answer false instead of throwing.
    if (!std::filesystem::is_regular_file(content / PACK_MARK, failure)) {
        return "no content pack in " + content.string() + " (build it with the content target)";
    }
    io::Paths::setApp(content);
    return std::nullopt;
}

std::optional<std::string> Launcher::loadSettings(const LaunchOptions& options)
{
    auto file = options.settings;
    // Only the default file may be missing. A file named in the options goes straight to load,
    // where its absence is a failure.
    if (file.empty()) {
        file = dataRoot(options) / DeploymentSettings::FILE_NAME;
        std::error_code failure;
        if (!std::filesystem::exists(file, failure)) {
            _settings = DeploymentSettings{};
            return std::nullopt;
        }
    }
    auto loaded = DeploymentSettings::load(file);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        return *error;
    }
    _settings = std::get<DeploymentSettings>(std::move(loaded));
    return std::nullopt;
}

// Looks at the form of the options only; the server is not contacted here. The certificate file is
// set before any request can go out.
std::optional<std::string> Launcher::checkServer(const LaunchOptions& options)
{
    if (!options.ca.empty()) {
        std::error_code failure;
        if (!std::filesystem::is_regular_file(options.ca, failure)) {
            return "the certificate file " + options.ca.string() + " cannot be read";
        }
        io::HttpClient::setCaFile(options.ca.string());
    }
    if (!options.server.empty() && !isHttpAddress(options.server)) {
        return "the server address must begin with http:// or https://: " + options.server;
    }
    return std::nullopt;
}

std::future<std::optional<std::string>> Launcher::startServer(const LaunchOptions& options)
{
    if (!options.server.empty()) {
        _serverUrl = options.server;
        std::promise<std::optional<std::string>> given;
        // The future is ready at once, so open can treat a given address and an embedded server
        // alike.
        given.set_value(std::nullopt);
        return given.get_future();
    }
    // Touches only its own members and the server: the window opens meanwhile on this thread.
    return std::async(std::launch::async, [this, root = dataRoot(options)]() -> std::optional<std::string> {
        try {
            _server = std::make_unique<EmbeddedServer>(root, io::Paths::app());
        } catch (const std::exception& error) {
            // The failure becomes the future's value. _server stays empty then, and _serverUrl is
            // not written.
            return error.what();
        }
        _serverUrl = _server->url();
        return std::nullopt;
    });
}

std::optional<std::string> Launcher::openWindow(const LaunchOptions& options, RuntimeOptions runtime)
{
    // Both sides are needed: 800 by 0 leaves the runtime's own size in place.
    if (options.width > 0 && options.height > 0) {
        runtime.widthPixels = options.width;
        runtime.heightPixels = options.height;
    }
    // The same sprite becomes the host's root and is later handed to the application as the parent
    // of its view, so it must exist before the window opens.
    _holder = create<display::Sprite>();
    EngineHostOptions hostOptions;
    hostOptions.runtime = std::move(runtime);
    hostOptions.rootFactory = [holder = _holder] { return holder; };
    _host = create<EngineHost>();
    if (auto failure = _host->open(std::move(hostOptions))) {
        // With the host dropped, close does not try to close a window that never opened, and
        // host() throws instead of returning it.
        _host.reset();
        return "the window could not be opened: " + *failure;
    }
    return std::nullopt;
}

void Launcher::startApplication(const LaunchOptions& options)
{
    auto overlay = _host->overlay()->root();
    auto& stage = *_host->stage();
    // The services go in before the application object is made, so that its start-up already finds
    // them.
    ShellWiring::installServices(_settings, _serverUrl, overlay);
    const auto fit = [](const display::Stage& fitted) {
        const auto width = static_cast<int>(fitted.stageWidth());
        const auto height = static_cast<int>(fitted.stageHeight());
        return core::StageSize{width, height, width, height};
    };
    core::AppUtil::init(fit(stage), solitaire::DESIGN_WIDTH, solitaire::DESIGN_HEIGHT);
    _host->engine()->setMultiTouch(false);

    _app = SolitaireAndroid::make(ShellWiring::platform(_serverUrl, overlay), overlay,
        ShellWiring::registerSettings(_settings, _serverUrl, _host->overlay()), ShellWiring::shellParts(),
        options.desktop);
    ShellWiring::connectApplication(*_app, stage);
    _app->resized(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()),
        static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
    // The host made the context with the window: the view root waits only for the strings now.
    _app->contextCreated(_holder);

    // The resize signal belongs to the runtime, not to this launcher. Weak pointers keep the
    // handler from holding the application or the host alive after close has released them.
    std::weak_ptr<solitaire> weak = _app;
    std::weak_ptr<EngineHost> host = _host;
    _connections.push_back(Runtime::instance().onResize.add(*_app, [weak, host](int, int) {
        auto app = weak.lock();
        auto held = host.lock();
        if (!app || !held || !held->stage()) {
            return;
        }
        // The size is taken from the stage, not from the signal's two numbers, just as for the
        // first resized call above.
        const auto& resized = *held->stage();
        const auto width = static_cast<int>(resized.stageWidth());
        const auto height = static_cast<int>(resized.stageHeight());
        app->resized(width, height, width, height);
    }));
}

EngineHost& Launcher::host()
{
    if (!_host) {
        throw std::logic_error("the launcher has no window open");
    }
    return *_host;
}

void Launcher::run()
{
    // Without a window this is just close().
    if (_host) {
        _host->run();
    }
    close();
}

// Takes things down roughly against the order in which open made them. Members are emptied as they
// go, so the second call, from the destructor after run, finds nothing left to release.
void Launcher::close()
{
    // Disconnected first, so that no resize reaches an application that is being disposed of.
    for (auto& connection : _connections) {
        connection.disconnect();
    }
    _connections.clear();
    // Saves and server commands still out get their time before the server and the window go;
    // with none out there is nothing to wait for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_WAIT_MS);
    while (io::HttpClient::active() > 0) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // One deadline covers all rounds: if the first wait takes 1200 ms, the next gets at most
        // 1800. The cast cuts fractions off, so less than a whole millisecond left ends the loop.
        if (left.count() <= 0) {
            break;
        }
        io::HttpClient::wait(left);
        io::HttpClient::pump();
    }
    // Comes after the request loop, so that file writes begun while answers are pumped are waited
    // for too.
    io::FilePool::instance().waitIdle();
    // Disposed of before uninstall, so the application can still reach its services while it shuts
    // down.
    if (_app) {
        _app->dispose();
        _app.reset();
    }
    ShellWiring::uninstall();
    // Nothing of the game asks the server any more; it winds down while the window closes.
    std::future<void> serverStopped;
    if (_server) {
        // Moving the pointer into the task empties _server at once. The task is mutable because a
        // captured value could not be reset otherwise.
        serverStopped = std::async(std::launch::async, [server = std::move(_server)]() mutable { server.reset(); });
    }
    if (_host) {
        _host->close();
        _host->dispose();
        _host.reset();
    }
    _holder.reset();
    if (serverStopped.valid()) {
        serverStopped.wait();
    }
    // Released last: another run cannot take the profile while this one's window or server is
    // still winding down.
    _lock.reset();
}

// A program at /opt/game/bin/solitaire gives /opt/game/content. If the link cannot be read, the
// result is relative to the working directory.
std::filesystem::path Launcher::defaultContent()
{
    std::error_code failure;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        return CONTENT_FOLDER;
    }
    return program.parent_path().parent_path() / CONTENT_FOLDER;
}

// "800x600" gives 800 and 600. The split is at the first x, so "800x600x2" fails on its second
// half. width may already be set when height is refused, so the outputs count only when the result
// is true.
bool Launcher::parseSize(const std::string& text, int& width, int& height)
{
    const auto cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    return parseSide(std::string_view(text).substr(0, cross), width)
        && parseSide(std::string_view(text).substr(cross + 1), height);
}

} // namespace quor::app
