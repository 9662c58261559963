#pragma once

#include "engine/io/HttpClient.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Runtime.h"
#include "support/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace quor::testing {

/// The phone's window opened offscreen with an overlay on it, for tests of the device's services
/// that draw, type and tap. Only programs that link the overlay include this.
class OverlayStage {
public:
    static constexpr int PhoneWidthPoints = 320;
    static constexpr int PhoneHeightPoints = 568;

    struct Colour {
        float red = 0;
        float green = 0;
        float blue = 0;
    };

    /// Opens the window at density `scale` and puts the overlay on it. Given a colour, each frame
    /// is kept and cleared to it, so that screenshots show the overlay on a known ground. The
    /// failure, or nothing.
    std::optional<std::string> openStage(int scale, std::optional<Colour> ground = std::nullopt)
    {
        if (auto failure = openOffscreen(runtime, PhoneWidthPoints, PhoneHeightPoints, scale))
            return failure;
        if (ground) {
            _cleared = true;
            runtime.setKeepFrame(true);
            runtime.onRender.add([colour = *ground] {
                glClearColor(colour.red, colour.green, colour.blue, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            });
        }
        overlay = create<Overlay>();
        return std::nullopt;
    }

    void closeStage()
    {
        if (overlay)
            overlay->dispose();
        if (_cleared)
            runtime.onRender.removeAll();
        runtime.step(0);
        runtime.close();
    }

    /// Turns frames, answering loopback HTTP between them, until `done` or `mostTurns` frames;
    /// whether it is done.
    template <class Done> bool turnFramesUntil(Done done, int mostTurns, double stepMs)
    {
        constexpr std::chrono::milliseconds Wait{2};
        for (int turn = 0; turn < mostTurns && !done(); ++turn) {
            io::HttpClient::wait(Wait);
            io::HttpClient::pump();
            runtime.step(stepMs);
        }
        return done();
    }

    Runtime& runtime = Runtime::instance();
    std::shared_ptr<Overlay> overlay;

private:
    bool _cleared = false;
};

} // namespace quor::testing
