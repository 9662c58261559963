#include "common/particles/VfxDisplay.h"

#include "common/particles/Vfx.h"
#include "core/logging/Log.h"
#include "engine/display/Painter.h"
#include "engine/display/Redraw.h"
#include "engine/gpu/Gl.h"
#include "engine/gpu/VertexArray.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace quor::common {

namespace {

constexpr double Half = 0.5;
constexpr GLuint StreamsToUnbind = 3;

/// The camera's projection for the whole surface, shared by every display. It is computed again
/// only when the surface or its density changes.
struct FullView {
    std::optional<gpu::PixelRect> surface;
    double pixelsPerPoint = 0;
    bool rowsFromTop = false;
    scene::Mat4 projection{1.0};
};

FullView& fullView()
{
    static FullView shared;
    return shared;
}

} // namespace

VfxDisplay::VfxDisplay(std::shared_ptr<Vfx> effect)
    : _vfx(std::move(effect)),
      _root(std::make_shared<scene::Node>()),
      _source(_vfx ? _vfx->jsonObject : core::CacheContent())
{
}

void VfxDisplay::onCreate()
{
    IVfxDisplay::onCreate();
    if (_vfx) {
        _vfx->setParent(_root);
    }
}

const core::CacheContent& VfxDisplay::source() const
{
    return _source;
}

void VfxDisplay::play()
{
    if (_vfx) {
        _vfx->play();
        display::Redraw::request();
    }
}

void VfxDisplay::stop()
{
    if (_vfx) {
        _vfx->stop();
    }
}

void VfxDisplay::restart()
{
    if (_vfx) {
        _vfx->restart();
        display::Redraw::request();
    }
}

void VfxDisplay::pause(bool paused)
{
    if (_vfx) {
        _vfx->pause(paused);
        display::Redraw::request();
    }
}

void VfxDisplay::kill(bool softKill)
{
    if (_vfx) {
        _vfx->kill(softKill);
        display::Redraw::request();
    }
}

void VfxDisplay::parentTopOf2d(bool f)
{
    if (!_vfx) {
        return;
    }
    if (!f) {
        _vfx->setParent(nullptr);
        display::Redraw::request();
        return;
    }
    auto* scene = Vfx::sScene();
    if (!scene) {
        core::Log::warn("VfxDisplay: there is no scene to hang an effect under");
        return;
    }
    _vfx->setParent(scene->shared_from_this());
}

void VfxDisplay::setEffectScale(double uniformScale)
{
    _root->setScale(scene::Vec3(uniformScale));
}

display::Rectangle VfxDisplay::getBounds(const display::DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).applyBounds({});
}

std::shared_ptr<display::DisplayObject> VfxDisplay::hitTest(const display::Point&)
{
    return nullptr;
}

gpu::PixelRect VfxDisplay::effectViewport(const display::Painter& painter, double tx, double ty)
{
    gpu::PixelRect viewport = painter.target().viewport;
    // The camera's centre of projection, the viewport's middle, falls on the display's place.
    viewport.x += static_cast<int>(std::lround(tx * painter.pixelsPerPointX() - viewport.width * Half));
    viewport.y += static_cast<int>(std::lround(ty * painter.pixelsPerPointY() - viewport.height * Half));
    return viewport;
}

void VfxDisplay::render(display::Painter& painter)
{
    auto* scene = Vfx::sScene();
    if (!_vfx || !scene || !_vfx->getPivotContainer() || _vfx->getPivotContainer()->scene() != nullptr) {
        return;
    }
    painter.flush();
    const auto& target = painter.target();
    // The effect takes the 2D scale it is drawn at (its own and its parents'), and the surface
    // drawn into may be a bitmap of another density, its rows from the top.
    const auto& matrix = painter.state().matrix;
    const double drawnScale = (std::hypot(matrix.a, matrix.b) + std::hypot(matrix.c, matrix.d)) * Half;
    scene->camera().setPixelsPerPoint(painter.pixelsPerPointY() * (drawnScale > 0 ? drawnScale : 1));
    scene->camera().setRowsFromTop(target.firstRowOnTop);
    aimCamera(*scene, effectViewport(painter, matrix.tx, matrix.ty));
    followOwnTransform();
    // An effect inside a scrolled list stays inside it.
    auto clip = painter.state().clip;
    if (clip && target.firstRowOnTop) {
        clip->y = target.surfaceHeight - clip->y - clip->height;
    }
    gpu::applyScissor(clip, target.surfaceHeight);
    _vfx->render();
    scene->prepareForForeignDraw();
    painter.resetState();
    gpu::applyScissor(std::nullopt, painter.target().surfaceHeight);
    scene->camera().setPixelsPerPoint(painter.pixelsPerPointY());
    restoreCamera(*scene);
    unbindStreams();
    if (_vfx->playing() && _vfx->hasLiveChannel()) {
        display::Redraw::request();
    }
}

void VfxDisplay::aimCamera(scene::Scene& scene, const gpu::PixelRect& viewport)
{
    auto& camera = scene.camera();
    // The camera places a viewport only by computing for it; a display that has not moved hands
    // back the projection it drew with before.
    camera.setViewport(viewport);
    if (_cachedViewport == viewport) {
        camera.setProjection(_cachedProjection);
        return;
    }
    _cachedViewport = viewport;
    _cachedProjection = camera.projection();
}

void VfxDisplay::restoreCamera(scene::Scene& scene)
{
    auto& camera = scene.camera();
    auto& full = fullView();
    const auto surface = scene.surfaceViewport();
    if (full.surface != surface || full.pixelsPerPoint != camera.pixelsPerPoint()
        || full.rowsFromTop != camera.rowsFromTop()) {
        camera.setViewport(surface);
        full.surface = surface;
        full.pixelsPerPoint = camera.pixelsPerPoint();
        full.rowsFromTop = camera.rowsFromTop();
        full.projection = camera.projection();
    }
    camera.setProjection(full.projection);
    camera.clearViewport();
}

void VfxDisplay::unbindStreams()
{
    gpu::VertexArray::unbind();
    for (GLuint stream = 0; stream < StreamsToUnbind; ++stream) {
        glDisableVertexAttribArray(stream);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void VfxDisplay::followOwnTransform()
{
    // Its scale reaches the effect through the camera, with its parents'; its turn is its own.
    if (rotation() == 0 && _root->rotation().z == 0) {
        return;
    }
    // The 2D turn is clockwise on the screen; about the camera's axis, with Y up, that is negative.
    _root->setRotation({0, 0, -rotation()});
}

void VfxDisplay::onDispose()
{
    IVfxDisplay::onDispose();
    if (_vfx) {
        _vfx->dispose();
        _vfx.reset();
    }
    if (_root) {
        _root->dispose();
    }
    _cachedViewport.reset();
}

} // namespace quor::common
