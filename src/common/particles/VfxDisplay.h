#pragma once

#include "common/ui/IVfxDisplay.h"
#include "engine/gpu/Scissor.h"
#include "engine/scene/Math3D.h"

#include <memory>
#include <optional>

namespace quor::scene {
class Node;
class Scene;
} // namespace quor::scene

namespace quor::common {

class Vfx;

/// Carries one particle effect into the 2D interface. It draws the effect itself at its own place
/// in the 2D drawing order, by pointing the scene's one camera at the spot of the surface where it
/// stands (inside the painter's clip), and gives the camera back to the whole surface afterwards.
/// After parentTopOf2d() the scene draws the effect instead, over all 2D content, and the display
/// draws nothing. It owns the effect; its bounds are empty and it takes no touches. While the
/// effect has something to show it asks for the next frame each time it draws.
class VfxDisplay : public IVfxDisplay {
public:
    /// Make it with create<VfxDisplay>(effect), which hangs the effect under a node of the
    /// display's own that is never in the scene.
    explicit VfxDisplay(std::shared_ptr<Vfx> effect);

    const std::shared_ptr<Vfx>& vfx() const { return _vfx; }

    void play() override;
    void stop() override;
    void restart() override;
    void pause(bool paused) override;
    void kill(bool softKill = true) override;
    const core::CacheContent& source() const override;

    /// True: the effect hangs under the scene, which updates and draws it. False: it leaves the
    /// scene and every node, and this display draws it again, without its own node.
    void parentTopOf2d(bool f = true);
    /// The uniform scale of the effect's node.
    void setEffectScale(double uniformScale);

    display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
    std::shared_ptr<display::DisplayObject> hitTest(const display::Point& local) override;
    void render(display::Painter& painter) override;

    /// The viewport a display whose painter transform has this translation (points) draws in.
    static gpu::PixelRect effectViewport(const display::Painter& painter, double tx, double ty);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void aimCamera(scene::Scene& scene, const gpu::PixelRect& viewport);
    static void restoreCamera(scene::Scene& scene);
    static void unbindStreams();
    void followOwnTransform();

    std::shared_ptr<Vfx> _vfx;
    std::shared_ptr<scene::Node> _root;
    std::optional<gpu::PixelRect> _cachedViewport;
    scene::Mat4 _cachedProjection{1.0};
    /// Kept apart from the effect, so that it still serves copies once the display is disposed.
    core::CacheContent _source;
};

} // namespace quor::common
