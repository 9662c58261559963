/*
 * Drives the 3D nodes from the 2D engine's frame. The engine's advance updates the updatable
 * nodes, and the renderer hook later draws the drawable ones, after which GL state is handed back
 * to 2D drawing. Both passes copy live nodes from weak lists into one shared scratch list, so
 * nodes stay alive through the pass without being owned by the scene. Frames are requested on
 * demand: an update asks for the next one only while some drawable wants it. Several entry points
 * first check that the engine still exists.
 */
#include "engine/scene/Scene.h"

#include "engine/display/Engine2D.h"
#include "engine/display/Redraw.h"
#include "engine/display/RenderHook.h"
#include "engine/gpu/Context.h"
#include "engine/gpu/VertexArray.h"
#include "engine/runtime/Uncaught.h"
#include "engine/scene/Surface.h"

#include <algorithm>

namespace quor::scene {

namespace {

/// Far more than any effect uses, and well inside what 32-bit sizes hold.
constexpr long long MaxBufferFloats = 1LL << 26;
// With the float limit above, the largest vertex buffer takes 2^26 * 4 bytes = 256 MiB.
constexpr int MaxFloatsPerVertex = 64;
constexpr int MaxIndices = 1 << 24;
constexpr int TicksPerFrame = 1;

// One flag for the whole process, not one per scene. It is returned by reference so that the
// getter and the setter share the same static.
bool& releasable()
{
    static bool value = true;
    return value;
}

} // namespace

// The hooks hold weak pointers, because a strong one stored in the engine would keep the scene
// alive as long as the engine. Hooking in happens here and not in the constructor, since a weak
// pointer to the scene exists only once a shared pointer owns it.
std::shared_ptr<Scene> Scene::create(display::Engine2D& engine)
{
    auto scene = std::make_shared<Scene>(engine);
    std::weak_ptr<Scene> weak = scene;
    scene->_connections.push_back(engine.onAdvance.add([weak](double) {
        if (auto alive = weak.lock()) {
            alive->updateFrame();
        }
    }));
    scene->_connections.push_back(engine.onContextRestored.add([weak] {
        if (auto alive = weak.lock()) {
            alive->contextRestored();
        }
    }));
    engine.setSceneRenderer([weak](const display::ForeignDraw& frame) {
        if (auto alive = weak.lock()) {
            alive->renderFrame(frame);
        }
    });
    return scene;
}

Scene::Scene(display::Engine2D& engine) : _engine(&engine)
{
    const auto life = engine.weak_from_this();
    // An engine not held by a shared pointer gives an expired weak pointer here. The flag tells
    // that case from an engine that has since been destroyed.
    _engineShared = !life.expired();
    _engineLife = life;
    _camera.setPixelsPerPoint(engine.painter().pixelsPerPointY());
    // Needs the lifetime fields set above, because surfaceViewport() asks engineAlive().
    _camera.setViewport(surfaceViewport());
}

// The renderer set in the engine may remain after this, but its weak pointer no longer locks, so
// it then does nothing.
Scene::~Scene()
{
    for (auto& connection : _connections) {
        connection.disconnect();
    }
}

// For an engine without a shared owner this is true at all times, so such an engine must outlive
// the scene or the scene must be disposed first.
bool Scene::engineAlive() const
{
    return !_engineShared || !_engineLife.expired();
}

gpu::PixelRect Scene::surfaceViewport() const
{
    return engineAlive() ? _engine->painter().target().viewport : gpu::PixelRect{};
}

int Scene::surfaceHeight() const
{
    return engineAlive() ? _engine->painter().target().surfaceHeight : 0;
}

void Scene::pause()
{
    _paused = true;
}

// Updates stop asking for frames while paused, so one has to be requested here to start the chain
// again.
void Scene::resume()
{
    _paused = false;
    display::Redraw::request();
}

bool Scene::hasContext() const
{
    return engineAlive() && _engine->contextReady();
}

std::uint64_t Scene::contextGeneration() const
{
    return gpu::Context::generation();
}

bool Scene::contextReleasable()
{
    return releasable();
}

void Scene::setContextReleasable(bool value)
{
    releasable() = value;
}

std::shared_ptr<VertexBuffer3D> Scene::createVertexBuffer(int vertexCount, int floatsPerVertex)
{
    // Multiplied in 64 bits, because two ints can overflow 32 bits before the limit is checked.
    const long long floats = static_cast<long long>(vertexCount) * floatsPerVertex;
    if (!hasContext() || vertexCount <= 0 || floatsPerVertex <= 0 || floatsPerVertex > MaxFloatsPerVertex
        || floats > MaxBufferFloats) {
        return nullptr;
    }
    return std::make_shared<VertexBuffer3D>(vertexCount, floatsPerVertex);
}

std::shared_ptr<IndexBuffer3D> Scene::createIndexBuffer(int indexCount)
{
    if (!hasContext() || indexCount <= 0 || indexCount > MaxIndices) {
        return nullptr;
    }
    return std::make_shared<IndexBuffer3D>(indexCount);
}

void Scene::keepForeignSampler()
{
    if (_foreignSampler) {
        return;
    }
    // GL reports the sampler of the active unit, so unit 0 is selected before asking. Zero is a
    // real answer, no sampler bound, which is why an optional marks whether anything was
    // remembered.
    GLint sampler = 0;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    _foreignSampler = static_cast<GLuint>(sampler);
}

void Scene::prepareForForeignDraw()
{
    // The 2D painter may go on drawing with the sampler it believes bound on unit 0.
    if (_foreignSampler) {
        const GLuint sampler = *_foreignSampler;
        // A sampler deleted in the meantime is replaced by 0, since binding a name that is no
        // longer a sampler is a GL error.
        glBindSampler(0, sampler == 0 || glIsSampler(sampler) ? sampler : 0);
        _foreignSampler.reset();
    }
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Depth writes must be on again for later clears too: glClear leaves the depth buffer alone
    // while the mask is off.
    glDepthMask(GL_TRUE);
    gpu::VertexArray::unbind();
    glActiveTexture(GL_TEXTURE0);
}

void Scene::applyViewport() const
{
    const gpu::PixelRect v = _camera.viewport().value_or(surfaceViewport());
    // GL counts rows from the surface's first row: the window's bottom, or the top of a
    // texture drawn into.
    const int glY = _camera.rowsFromTop() ? v.y : surfaceHeight() - v.y - v.height;
    glViewport(v.x, glY, v.width, v.height);
}

// Expired entries are erased from the list itself, while disposed nodes or those under another
// scene are only left out of this pass. The shared pointers in _scratch keep a node alive even if
// its last owner drops it during the pass, so callers clear _scratch afterwards.
void Scene::gather(std::vector<std::weak_ptr<Node>>& list)
{
    std::erase_if(list, [](const std::weak_ptr<Node>& weak) { return weak.expired(); });
    _scratch.clear();
    for (const auto& weak : list) {
        auto node = weak.lock();
        if (node && !node->disposed() && node->scene() == this) {
            _scratch.push_back(std::move(node));
        }
    }
}

void Scene::updateFrame()
{
    if (_paused || disposed()) {
        return;
    }
    if (engineAlive()) {
        _camera.setPixelsPerPoint(_engine->painter().pixelsPerPointY());
    }
    // A node that joins during the loop goes into _updatables and not into _scratch, so its first
    // update comes with the next frame.
    gather(_updatables);
    // A node may leave or dispose another while it updates: each is asked again before its turn.
    for (const auto& node : _scratch) {
        if (!node->disposed() && node->scene() == this) {
            Uncaught::guard([&] { node->update(TicksPerFrame); });
        }
    }
    _scratch.clear();
    if (wantsFrames()) {
        display::Redraw::request();
    }
}

bool Scene::wantsFrames() const
{
    return std::ranges::any_of(_drawables, [](const auto& weak) {
        const auto node = weak.lock();
        return node && !node->disposed() && node->wantsFrames();
    });
}

void Scene::renderFrame(const display::ForeignDraw& frame)
{
    if (_paused || disposed() || !hasContext()) {
        return;
    }
    gather(_drawables);
    // Nothing has touched GL yet, so there is no state to hand back.
    if (_scratch.empty()) {
        return;
    }
    // Stable: within a layer, the order in which the nodes joined. An insertion sort, since a
    // library stable sort takes a buffer from the heap on every frame.
    for (std::size_t i = 1; i < _scratch.size(); ++i) {
        // Only a strictly greater layer moves back, which keeps equal layers in joining order.
        // Layers 2, 0, 1, 0 become 0, 0, 1, 2 with the two zeros in their first order.
        for (std::size_t j = i; j > 0 && _scratch[j - 1]->drawLayer() > _scratch[j]->drawLayer(); --j) {
            std::swap(_scratch[j - 1], _scratch[j]);
        }
    }
    _camera.setPixelsPerPoint(frame.pixelsPerPointY);
    _camera.setRowsFromTop(false);
    _camera.setViewport(frame.viewport);
    for (const auto& node : _scratch) {
        if (!node->disposed() && node->scene() == this) {
            Uncaught::guard([&] { node->draw(*this); });
        }
    }
    _scratch.clear();
    prepareForForeignDraw();
}

std::size_t Scene::updatableCount() const
{
    return static_cast<std::size_t>(std::ranges::count_if(_updatables, [](const auto& weak) {
        const auto node = weak.lock();
        return node && !node->disposed();
    }));
}

std::size_t Scene::drawableCount() const
{
    return static_cast<std::size_t>(std::ranges::count_if(_drawables, [](const auto& weak) {
        const auto node = weak.lock();
        return node && !node->disposed();
    }));
}

// Each list is checked on its own, so joining twice adds no duplicate and a node that both updates
// and draws is in both. An expired entry locks to null and never matches.
void Scene::join(Node& node)
{
    const auto weak = node.weak_from_this();
    const auto same = [&node](const std::weak_ptr<Node>& each) { return each.lock().get() == &node; };
    if (node.updatable() && std::ranges::none_of(_updatables, same)) {
        _updatables.push_back(weak);
    }
    if (node.drawable() && std::ranges::none_of(_drawables, same)) {
        _drawables.push_back(weak);
        display::Redraw::request();
    }
}

void Scene::leave(Node& node)
{
    const auto same = [&node](const std::weak_ptr<Node>& each) {
        const auto locked = each.lock();
        // Expired entries go as well. A node leaving from its own destructor can no longer be
        // locked, so comparing addresses alone would miss it.
        return !locked || locked.get() == &node;
    };
    std::erase_if(_updatables, same);
    std::erase_if(_drawables, same);
}

void Scene::contextRestored()
{
    // Raised before the signal, so listeners that read surfaceGeneration() see the new number.
    ++_surfaceGeneration;
    onContextCreated.dispatch();
}

void Scene::dispose()
{
    if (disposed()) {
        return;
    }
    for (auto& connection : _connections) {
        connection.disconnect();
    }
    // With the connections gone and the renderer emptied, the engine no longer calls in while the
    // nodes are being disposed.
    _connections.clear();
    if (engineAlive()) {
        _engine->setSceneRenderer({});
    }
    Node::dispose();
    _updatables.clear();
    _drawables.clear();
    onContextCreated.removeAll();
}

} // namespace quor::scene
