#pragma once

#include "engine/runtime/InputTranslator.h"
#include "engine/runtime/Runtime.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quor {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The largest size of the design's aspect that fits an area, leaving room for the window's frame.
PixelSize fitWindow(int widthPoints, int heightPoints, int areaWidth, int areaHeight);

/// The SDL window and its GL ES context, owned by the runtime. All of it runs on the game thread.
struct Runtime::Window {
    /// Opens the window; on failure returns the reason as one line.
    static std::variant<std::unique_ptr<Window>, std::string> open(const RuntimeOptions& options);
    ~Window();

    std::uint32_t id() const;
    PixelSize drawableSize() const;
    PixelSize windowSize() const;
    PixelSize screenSize() const;
    void setTitle(const std::string& title);
    void makeCurrent();
    /// Keeps a copy of the frame when asked to, then swaps.
    void swap();
    /// Drops the context and makes a new one; on failure returns the reason.
    std::optional<std::string> recreateContext();
    /// True when the driver reports that the context was reset.
    bool contextLost() const;
    std::vector<std::uint8_t> readPixels(PixelSize& size) const;

    /// Follows the window's size: window units to drawable pixels.
    void updatePixelRatio();

    InputTranslator input;
    bool keepFrame = false;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct ContextDeleter {
        void operator()(void* context) const { SDL_GL_DeleteContext(context); }
    };
    using ResetStatus = unsigned (*)();

    Window() = default;
    std::optional<std::string> createContext();
    std::vector<std::uint8_t> readBackBuffer(PixelSize& size) const;

    std::unique_ptr<SDL_Window, WindowDeleter> _window;
    std::unique_ptr<void, ContextDeleter> _context;
    ResetStatus _resetStatus = nullptr;
    std::vector<std::uint8_t> _kept;
    PixelSize _keptSize;
};

} // namespace quor
