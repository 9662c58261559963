/*
 * Opens the SDL window, makes its OpenGL ES context and reads finished frames back as RGBA rows,
 * top row first. open() sets the context attributes, picks a size, creates the window, then the
 * context, and only then sets the pixel ratio and swap interval, which need both. swap() stores a
 * copy of the frame when keepFrame is set, and readPixels() prefers that copy to the live back
 * buffer. After a lost context, recreateContext() repeats the context half of open() on the same
 * window.
 */
#include "engine/runtime/Window.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quor {

namespace {
/// The window's frame and the desktop's panels take some of the usable area.
constexpr double FitMargin = 0.92;
/// An offscreen window with no fixed size is drawn as a phone of this pixel density would be.
constexpr int OffscreenScale = 2;
constexpr int BytesPerPixel = 4;
constexpr int ColourBits = 8;
constexpr int DepthBits = 24;
constexpr int StencilBits = 8;
constexpr int GlesMajor = 3;
constexpr int GlesMinor = 0;

// SDL keeps its last error in shared state, so call this right after the failing call, before
// another SDL call can replace the text. Line breaks become spaces to keep the reason on one line.
std::string sdlFailure(const std::string& what)
{
    std::string reason = what + ": " + SDL_GetError();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return reason;
}

// SDL reads these when it creates the window and the context, so they have to be set before
// either; setting them later does not change an existing context.
void setContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GlesMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlesMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, ColourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, ColourBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, ColourBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, ColourBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, StencilBits);
}

// An explicit pixel size wins, but only when both sides are positive. Next comes the offscreen
// size: 390 x 844 points give 780 x 1688. Otherwise the design is fitted to the first display, or
// used unscaled when SDL cannot tell that display's usable area.
PixelSize initialSize(const RuntimeOptions& options)
{
    if (options.widthPixels > 0 && options.heightPixels > 0) {
        return {options.widthPixels, options.heightPixels};
    }
    if (options.offscreen) {
        return {options.widthPoints * OffscreenScale, options.heightPoints * OffscreenScale};
    }
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        return {options.widthPoints, options.heightPoints};
    }
    return fitWindow(options.widthPoints, options.heightPoints, area.w, area.h);
}

// Swaps rows from both ends toward the middle, since OpenGL delivers the bottom row first. With
// height 5, rows 0 and 4 then 1 and 3 change places and row 2 stays. The buffer must hold exactly
// width * height * 4 bytes.
void flipRows(std::vector<std::uint8_t>& pixels, PixelSize size)
{
    const auto stride = static_cast<std::size_t>(size.width) * BytesPerPixel;
    std::vector<std::uint8_t> row(stride);
    for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom) {
        auto* upper = pixels.data() + static_cast<std::size_t>(top) * stride;
        auto* lower = pixels.data() + static_cast<std::size_t>(bottom) * stride;
        std::memcpy(row.data(), upper, stride);
        std::memcpy(upper, lower, stride);
        std::memcpy(lower, row.data(), stride);
    }
}
} // namespace

PixelSize fitWindow(int widthPoints, int heightPoints, int areaWidth, int areaHeight)
{
    if (widthPoints <= 0 || heightPoints <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        return {std::max(widthPoints, 1), std::max(heightPoints, 1)};
    }
    // The tighter side decides the scale, which may also enlarge. For 400 x 800 points in an area
    // of 1920 x 1080, the sides allow 4.416 and 1.242; 1.242 wins and gives 496.8 x 993.6, floored
    // to 496 x 993.
    const double scale = std::min(areaWidth * FitMargin / widthPoints, areaHeight * FitMargin / heightPoints);
    return {std::max(1, static_cast<int>(std::floor(widthPoints * scale))),
        std::max(1, static_cast<int>(std::floor(heightPoints * scale)))};
}

std::variant<std::unique_ptr<Runtime::Window>, std::string> Runtime::Window::open(const RuntimeOptions& options)
{
    setContextAttributes();
    const auto size = initialSize(options);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // The constructor is private, so std::make_unique cannot reach it. Owning the object from here
    // on lets the early returns below release whatever was already created.
    std::unique_ptr<Window> window(new Window());
    window->_window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
    if (!window->_window) {
        return sdlFailure("cannot open a window");
    }
    if (auto failure = window->createContext()) {
        return *failure;
    }
    // Offscreen windows keep their frames whatever the option says, so readPixels() can return a
    // frame after it was swapped.
    window->keepFrame = options.keepFrame || options.offscreen;
    window->updatePixelRatio();
    // Vsync would make every step of a test or the robot wait for a display that is not there.
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
    return window;
}

Runtime::Window::~Window()
{
    // The context goes before the window it was made for.
    _context.reset();
    _window.reset();
}

// Needs an open window and leaves the new context current. An empty result means success; a string
// is the reason for failure.
std::optional<std::string> Runtime::Window::createContext()
{
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context) {
        return sdlFailure("cannot make an OpenGL ES 3.0 context");
    }
    SDL_GL_MakeCurrent(_window.get(), _context.get());
    // Looked up anew for each context, KHR name first, then EXT. With neither, the pointer stays
    // null and contextLost() answers false.
    _resetStatus = reinterpret_cast<ResetStatus>(SDL_GL_GetProcAddress("glGetGraphicsResetStatusKHR"));
    if (!_resetStatus) {
        _resetStatus = reinterpret_cast<ResetStatus>(SDL_GL_GetProcAddress("glGetGraphicsResetStatusEXT"));
    }
    return std::nullopt;
}

std::optional<std::string> Runtime::Window::recreateContext()
{
    _context.reset();
    // The kept frame belongs to the old context; left in place, readPixels() would go on returning
    // it until the next swap().
    _kept.clear();
    _keptSize = {};
    setContextAttributes();
    return createContext();
}

bool Runtime::Window::contextLost() const
{
    return _resetStatus && _resetStatus() != GL_NO_ERROR;
}

std::uint32_t Runtime::Window::id() const
{
    return SDL_GetWindowID(_window.get());
}

PixelSize Runtime::Window::drawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(_window.get(), &size.width, &size.height);
    return size;
}

PixelSize Runtime::Window::windowSize() const
{
    PixelSize size;
    SDL_GetWindowSize(_window.get(), &size.width, &size.height);
    return size;
}

PixelSize Runtime::Window::screenSize() const
{
    SDL_DisplayMode mode{};
    // SDL gives a negative index when it fails, which becomes display 0 here.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_window.get()));
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return drawableSize();
    }
    return {mode.w, mode.h};
}

void Runtime::Window::updatePixelRatio()
{
    const auto pixels = drawableSize();
    const auto units = windowSize();
    // With a zero side there is no ratio to compute, so the last one stays. Otherwise 800 units
    // over 1600 pixels give a ratio of 2, worked out for each axis by itself.
    if (units.width <= 0 || units.height <= 0) {
        return;
    }
    input.setPixelRatio(
        static_cast<double>(pixels.width) / units.width, static_cast<double>(pixels.height) / units.height);
}

void Runtime::Window::setTitle(const std::string& title)
{
    SDL_SetWindowTitle(_window.get(), title.c_str());
}

void Runtime::Window::makeCurrent()
{
    SDL_GL_MakeCurrent(_window.get(), _context.get());
}

void Runtime::Window::swap()
{
    if (keepFrame) {
        // Read before the swap, because the back buffer's contents are undefined after it.
        _kept = readBackBuffer(_keptSize);
    }
    SDL_GL_SwapWindow(_window.get());
}

std::vector<std::uint8_t> Runtime::Window::readPixels(PixelSize& size) const
{
    if (keepFrame && !_kept.empty()) {
        size = _keptSize;
        return _kept;
    }
    return readBackBuffer(size);
}

// Reads from whichever context is current, so this window's must be. An empty drawable gives no
// bytes and a size of 0 x 0.
std::vector<std::uint8_t> Runtime::Window::readBackBuffer(PixelSize& size) const
{
    size = drawableSize();
    if (size.width <= 0 || size.height <= 0) {
        size = {};
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * BytesPerPixel);
    GLint readBuffer = 0;
    GLint packAlignment = 0;
    // The caller's read framebuffer and pack alignment are saved and put back below, so a read in
    // the middle of drawing leaves both as they were.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must follow each other without padding, as the vector is sized for. An alignment of 8
    // would stretch a row of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBuffer));
    flipRows(pixels, size);
    return pixels;
}

} // namespace quor
