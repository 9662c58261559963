/*
 * Runs the application's main loop on top of SDL: open() starts the video system and makes the
 * window, run() or step() then takes turns until _quit is set, and finish() closes the session. A
 * turn goes from input to timers, queued work, the frame event and, if _redraw is set, drawing.
 * Handlers talk back through two flags, _redraw and _quit, which the loop reads after they return.
 * A non-null _window also means that the SDL subsystems are held, so close() releases both
 * together.
 */
#include "engine/runtime/Runtime.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"
#include "engine/runtime/Uncaught.h"
#include "engine/runtime/Window.h"

#include <SDL2/SDL_image.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace quor {

namespace {
/// How long the loop waits, after onExit, for saves that are still out on workers.
constexpr double ExitGraceMs = 3000;
constexpr auto ExitPollInterval = std::chrono::milliseconds(5);
constexpr std::size_t MaxUrlLength = 4096;
constexpr char FirstUrlCharacter = '!';
constexpr char LastUrlCharacter = '~';
constexpr std::array<std::string_view, 3> UrlSchemes{"http://", "https://", "mailto:"};
constexpr std::string_view NoDisplay = "no display to open a window on: set DISPLAY, or draw offscreen";
constexpr int BitsPerPixel = 32;
constexpr int BytesPerPixel = 4;

/// SDL falls back to a surface in memory when it finds no display; a window nobody can see is only
/// wanted when asked for, by the option or by naming the driver.
bool unwantedHeadless(const RuntimeOptions& options)
{
    // SDL returns null while no video driver is running, and a string_view must not be built from
    // null.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.offscreen || (driver != "offscreen" && driver != "dummy")) {
        return false;
    }
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // The variable may hold a list, so the driver is searched for inside it: "x11,dummy" counts as
    // a request for "dummy".
    return !requested || std::string_view(requested).find(driver) == std::string_view::npos;
}

bool displayNamed()
{
    // Only presence counts. A variable set to an empty text passes here, and SDL_InitSubSystem
    // then has the last word.
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

double realMs()
{
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepMs(double ms)
{
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    }
}

/// SDL has nothing to block on with a driver that has no event source of its own: its wait then
/// wakes every millisecond to poll, which at rest costs more than everything else. Such a driver
/// delivers no event that a plain sleep would miss; posted work is looked at after the rest anyway.
bool eventsCanWakeTheLoop()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

bool startsWithScheme(std::string_view url, std::string_view scheme)
{
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

bool isSafeUrl(std::string_view url)
{
    if (url.empty() || url.size() > MaxUrlLength) {
        return false;
    }
    for (char c : url) {
        // The range from '!' to '~' is printable ASCII without the space, so blanks, line breaks,
        // control characters and bytes of UTF-8 sequences all refuse the URL.
        if (c < FirstUrlCharacter || c > LastUrlCharacter) {
            return false;
        }
    }
    for (auto scheme : UrlSchemes) {
        if (startsWithScheme(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}
} // namespace

Runtime& Runtime::instance()
{
    static Runtime runtime;
    return runtime;
}

// The constructor and destructor are defined here because the header only declares Window, and
// unique_ptr needs the complete type to delete it.
Runtime::Runtime() = default;

Runtime::~Runtime()
{
    close();
}

std::optional<std::string> Runtime::open(const RuntimeOptions& options)
{
    // A window still open is dropped first, which keeps the SDL init and quit calls paired. This
    // happens before anything can fail, so a failed open() also leaves the former window closed
    // and the options replaced.
    close();
    _options = options;
    _redraw = true;
    _quit = false;
    _exited = false;
    _active = true;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // Hints outlive the video system, so an override left by an earlier offscreen open() has
        // to be cleared. Both branches must come before SDL_InitSubSystem, which picks the driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Without this check the display libraries would print their own complaints first.
    if (!options.offscreen && !displayNamed()) {
        return std::string(NoDisplay);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return std::string("no display to open a window on: ") + SDL_GetError();
    }
    if (unwantedHeadless(options)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return std::string(NoDisplay);
    }
    auto opened = Window::open(options);
    if (auto* failure = std::get_if<std::string>(&opened)) {
        // _window is still null on this path, so close() would return early; the subsystems have
        // to be given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return *failure;
    }
    _window = std::move(std::get<std::unique_ptr<Window>>(opened));
    return std::nullopt;
}

bool Runtime::isOpen() const
{
    return _window != nullptr;
}

void Runtime::close()
{
    if (!_window) {
        return;
    }
    // The window goes before the video system that it was made with.
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const RuntimeOptions& Runtime::options() const
{
    return _options;
}

void Runtime::run()
{
    double lastMs = Clock::nowMs();
    while (!_quit) {
        const double turnStart = realMs();
        const double nowMs = Clock::nowMs();
        turn(nowMs - lastMs);
        // The start of this turn is kept, not its end, so the next elapsed time covers this turn's
        // work and the rest after it. Turns starting at 1000 and 1016 pass 16 to the second one.
        lastMs = nowMs;
        if (!_quit) {
            waitForNextTurn(turnStart);
        }
    }
    finish();
}

// The quit check comes after the turn, so a step() made once _quit is set still runs a full turn;
// finish() then does its work only the first time.
void Runtime::step(double elapsedMs)
{
    if (Clock::isManual()) {
        Clock::advance(elapsedMs);
    }
    turn(elapsedMs);
    if (_quit) {
        finish();
    }
}

void Runtime::quit()
{
    _quit = true;
}

void Runtime::turn(double elapsedMs)
{
    pollEvents();
    Uncaught::guard([] { Timer::fireDue(); });
    MainQueue::drain();
    Uncaught::guard([&] { onFrame.dispatch(elapsedMs); });
    // Noted before draw() clears _redraw, because waitForNextTurn() needs to know whether this
    // turn drew. Requests made by timers, queued work or onFrame up to this point are drawn in the
    // same turn.
    _drew = _redraw && _window;
    if (_drew) {
        draw();
    }
    Graveyard::release();
}

void Runtime::waitForNextTurn(double turnStartMs)
{
    // A frame just drawn is most likely part of an animation that wants the next one.
    const bool busy = _drew || _redraw || MainQueue::pending() || MainQueue::outside() > 0;
    const double now = realMs();
    const double nextTimer = Timer::nextDueMs();
    // Timers count on Clock, which can differ from the steady clock used for pacing, so only the
    // remaining time is carried over: due at 5000 with Clock at 4900 means 100 ms from now. A
    // negative value still stands for no timer.
    const double nextTimerReal = nextTimer < 0 ? -1 : now + (nextTimer - Clock::nowMs());
    const auto rest = FramePacer::rest(now, turnStartMs, busy, nextTimerReal);
    sleepMs(rest.sleepMs);
    if (rest.waitMs <= 0) {
        return;
    }
    if (eventsCanWakeTheLoop()) {
        // Rounded up because SDL takes whole milliseconds: 0.4 would become 0 and the loop would
        // spin until the timer is due. With a null event SDL leaves what arrived in its queue,
        // where pollEvents() finds it.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(rest.waitMs)));
        return;
    }
    sleepMs(rest.waitMs);
}

void Runtime::pollEvents()
{
    if (!_window) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

void Runtime::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        return;
    case SDL_WINDOWEVENT:
        // Window events that carry another window's id are dropped here and do not go on to the
        // input translation.
        if (event.window.windowID == _window->id()) {
            handleWindowEvent(event.window.event);
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        return;
    case SDL_RENDER_DEVICE_RESET:
        restoreContext();
        return;
    default:
        break;
    }
    if (auto input = _window->input.translate(event)) {
        inject(*input);
    }
}

void Runtime::handleWindowEvent(std::uint8_t kind)
{
    switch (kind) {
    case SDL_WINDOWEVENT_MINIMIZED:
        setActive(false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        setActive(true);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The ratio is updated before onResize, so listeners that ask for it see the value of the
        // new size.
        _window->updatePixelRatio();
        const auto size = _window->drawableSize();
        _redraw = true;
        Uncaught::guard([&] { onResize.dispatch(size.width, size.height); });
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        _redraw = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _quit = true;
        break;
    default:
        break;
    }
}

void Runtime::inject(const InputEvent& event)
{
    Uncaught::guard([&] { onInputOverlay.dispatch(event); });
    // Read only after the whole overlay dispatch: stopping an event holds it back from onInput,
    // but the remaining overlay listeners still get it.
    if (!event.stopped) {
        Uncaught::guard([&] { onInput.dispatch(event); });
    }
}

void Runtime::setActive(bool active)
{
    // Minimising may be reported both as a window event and as an application event; the
    // comparison lets only the first one through. The new state is stored before the dispatch, so
    // listeners calling active() see it.
    if (active == _active) {
        return;
    }
    _active = active;
    Uncaught::guard([&] { (active ? onActivate : onDeactivate).dispatch(); });
}

void Runtime::draw()
{
    // Cleared before the listeners run, so a requestRedraw() made while drawing survives and asks
    // for the next frame. Clearing it afterwards would stop an animation that asks from onRender.
    _redraw = false;
    _window->makeCurrent();
    Uncaught::guard([&] { onRender.dispatch(); });
    Uncaught::guard([&] { onRenderOverlay.dispatch(); });
    _window->swap();
    if (_window->contextLost()) {
        restoreContext();
    }
}

void Runtime::restoreContext()
{
    if (!_window) {
        return;
    }
    // On failure neither a redraw is requested nor onContextRestored fired, since listeners would
    // create GPU objects without a context.
    if (auto failure = _window->recreateContext()) {
        Uncaught::report(EngineErrorId::ContextNotRestored, "the GL context could not be made again: " + *failure);
        return;
    }
    _redraw = true;
    Uncaught::guard([&] { onContextRestored.dispatch(); });
}

void Runtime::simulateContextLoss()
{
    restoreContext();
}

void Runtime::finish()
{
    if (_exited) {
        return;
    }
    // Set before onExit is dispatched, so a listener that leads back here, or a later step(), does
    // not fire it again. Only open() clears the flag.
    _exited = true;
    _quit = true;
    Uncaught::guard([&] { onExit.dispatch(); });
    const double deadline = realMs() + ExitGraceMs;
    MainQueue::drain();
    // Both counts matter: outside() covers work still on workers, pending() what is queued for
    // this thread. The deadline is checked between drains, so it does not cut short a job that is
    // already running.
    while ((MainQueue::outside() > 0 || MainQueue::pending()) && realMs() < deadline) {
        std::this_thread::sleep_for(ExitPollInterval);
        MainQueue::drain();
    }
    Graveyard::release();
}

int Runtime::pixelWidth() const
{
    return _window ? _window->drawableSize().width : 0;
}

int Runtime::pixelHeight() const
{
    return _window ? _window->drawableSize().height : 0;
}

int Runtime::screenWidth() const
{
    return _window ? _window->screenSize().width : 0;
}

int Runtime::screenHeight() const
{
    return _window ? _window->screenSize().height : 0;
}

void Runtime::setTitle(const std::string& title)
{
    // Stored even without a window, so that options() reports it, but the next open() replaces it
    // with the title it is given.
    _options.title = title;
    if (_window) {
        _window->setTitle(title);
    }
}

void Runtime::swapBuffers()
{
    if (_window) {
        _window->swap();
    }
}

std::vector<std::uint8_t> Runtime::readPixels(int& width, int& height) const
{
    // Set first, so a caller without a window gets 0 by 0 together with the empty result.
    width = 0;
    height = 0;
    if (!_window) {
        return {};
    }
    _window->makeCurrent();
    PixelSize size;
    auto pixels = _window->readPixels(size);
    width = size.width;
    height = size.height;
    return pixels;
}

std::optional<std::string> Runtime::saveScreenshot(const std::string& path) const
{
    int width = 0;
    int height = 0;
    auto pixels = readPixels(width, height);
    if (pixels.empty()) {
        return std::string("no frame to save");
    }
    // The surface borrows the memory of pixels instead of copying it, so pixels must outlive it;
    // being declared later, the surface is freed first. A row of 320 pixels takes 320 * 4 = 1280
    // bytes, with no padding.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), width, height, BitsPerPixel, width * BytesPerPixel, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        return std::string("cannot hold the frame: ") + SDL_GetError();
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return "cannot write " + path + ": " + IMG_GetError();
    }
    return std::nullopt;
}

void Runtime::setKeepFrame(bool keep)
{
    _options.keepFrame = keep;
    if (_window) {
        _window->keepFrame = keep;
    }
}

std::string Runtime::os() const
{
    return _options.os;
}

std::string Runtime::language() const
{
    return _options.language;
}

bool Runtime::isDebugger() const
{
    return _options.debugger;
}

bool Runtime::openUrl(const std::string& url)
{
    if (!isSafeUrl(url)) {
        return false;
    }
    // SDL starts the desktop's opener with the address as one argument, with no shell between.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace quor
