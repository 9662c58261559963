#pragma once

#include "engine/controls/Scene.h"
#include "engine/display/Bitmap.h"
#include "engine/io/IoTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quor::display {
class Sprite;
}
namespace quor::scene {
class Scene;
}

namespace quor::common {

class QuorVFX;

/// The game's effects as the build packed them: a phone window of twice the design density whose
/// application directory is the pack, the configuration loaded as at a real start, and the
/// particle scene over the test's 2D engine. One effect at a time plays on the stage, over
/// black; the clock moves only when a test steps it, and every step draws a frame of the window,
/// which is when an effect on the interface path updates.
struct ShippedEffects : fixtures::Scene {
    static constexpr int Scale = 2;
    static constexpr double MiddleX = StageWidth / 2;
    static constexpr double MiddleY = StageHeight / 2;

    void SetUp() override;
    void TearDown() override;

    /// The catalogue's effect of this id, placed at (x, y) of the stage, with every file and
    /// texture arrived. It is then restarted and drawn until it starts, so that its time counts
    /// from the return.
    std::shared_ptr<QuorVFX> play(std::string_view id, double x = MiddleX, double y = MiddleY);
    /// Moves the clock, runs what fell due, and draws a frame of the window.
    void step(double ms);
    /// What the window shows now.
    display::Bitmap shot() const;
    /// Draws again at the same time over a stage of another colour (0xRRGGBB).
    display::Bitmap drawOver(std::uint32_t rgb);
    /// Whether a pixel of a frame over black is at least faintly covered.
    static bool coveredAt(const display::Bitmap& drawing, int x, int y);
    /// Pixels of a frame over black that are at least faintly covered.
    static int covered(const display::Bitmap& drawing);
    /// Milliseconds since the effect started.
    double age() const { return _age; }

private:
    void render();

    io::test::ScratchFolder _cacheFolder;
    std::shared_ptr<scene::Scene> _particleScene;
    std::shared_ptr<display::Sprite> _screen;
    double _age = 0;
};

} // namespace quor::common
