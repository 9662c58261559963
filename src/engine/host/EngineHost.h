#pragma once

#include "engine/display/Engine2D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Runtime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {

class Overlay;

/// What the host opens sound output on: nothing, silent output that still times every play, or
/// the device (silent when there is none).
enum class HostAudio { None, Silent, Device };

struct EngineHostOptions {
    RuntimeOptions runtime;
    /// Builds the stage's content once the GL context exists.
    display::Engine2D::RootFactory rootFactory;
    /// 0xRRGGBB behind everything the stage draws.
    std::uint32_t stageColour = 0x000000;
    HostAudio audio = HostAudio::Device;
};

/// One running game loop: the runtime's window, the 2D engine over it and the native overlay above
/// it. Each turn it pumps HTTP, moves the main juggler from the engine's advance and draws the stage
/// and then the overlay, but only when something changed. The stage keeps the design's width in
/// points; its height follows the window's aspect, so points stay square and touches land where they
/// are drawn after a resize.
///
/// Make it with create<EngineHost>() and open() it. The runtime is a single instance, so one host is
/// open at a time; close() (or dispose()) drops the engine, the overlay, the main juggler's tweens
/// and the window, and open() may follow again.
class EngineHost : public Object {
public:
    /// Opens the window, makes the engine and its root and starts drawing. On failure (no display,
    /// a root factory that threw) returns the reason as one line and leaves nothing open.
    std::optional<std::string> open(EngineHostOptions options);
    bool isOpen() const { return _engine != nullptr; }
    void close();

    /// Runs the loop until the window closes or quit() is called.
    void run();
    /// One turn of the loop, for tests and the robot.
    void step(double elapsedMs);
    void quit();

    Runtime& runtime() const;
    const std::shared_ptr<display::Engine2D>& engine() const { return _engine; }
    std::shared_ptr<display::Stage> stage() const;
    const std::shared_ptr<Overlay>& overlay() const { return _overlay; }

    /// Window pixels per stage point.
    double pixelsPerPoint() const;
    /// Frames the stage has drawn since open().
    std::uint64_t framesDrawn() const;

protected:
    void onDispose() override;

private:
    void connect();
    void fitStage(int pixelWidth, int pixelHeight);

    std::shared_ptr<display::Engine2D> _engine;
    std::shared_ptr<Overlay> _overlay;
    std::vector<Connection> _connections;
    double _designWidth = 0;
    double _designHeight = 0;
    bool _audioOpened = false;
};

} // namespace quor
