#pragma once

#include "engine/gpu/Gl.h"
#include "engine/gpu/Scissor.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quor::display {
class Engine2D;
struct ForeignDraw;
} // namespace quor::display

namespace quor::scene {

class IndexBuffer3D;
class VertexBuffer3D;

/// The 3D scene, on the 2D engine's GPU surface: no scene file, no input. It is the root node of
/// everything hung under it. Each frame of the 2D engine it updates its updatable nodes (on the
/// engine's advance) and, after the whole 2D frame has been drawn, draws its drawable nodes with
/// the camera's full-surface viewport. While it holds drawables it asks the engine for the next
/// frame. Paused, it neither updates nor draws. A lost GPU context made anew changes both
/// generations and raises onContextCreated.
class Scene : public Node {
public:
    /// Makes the scene and hooks it into the engine's frame; the engine must outlive it or the
    /// scene must be disposed first.
    static std::shared_ptr<Scene> create(display::Engine2D& engine);
    explicit Scene(display::Engine2D& engine);
    ~Scene() override;

    Camera& camera() { return _camera; }
    /// The whole drawing surface in pixels, y from the top.
    gpu::PixelRect surfaceViewport() const;
    int surfaceHeight() const;

    void pause();
    void resume();
    bool paused() const { return _paused; }

    /// Whether a GPU context exists now.
    bool hasContext() const;
    /// Counts GPU contexts: changes each time the context is made anew.
    std::uint64_t contextGeneration() const;
    /// Counts the surface's GPU resources: changes with the context.
    std::uint64_t surfaceGeneration() const { return _surfaceGeneration; }
    /// Whether the platform may release the GPU context (and the scene must rebuild after it):
    /// true by default; false where the context is kept (the iOS runtime).
    static bool contextReleasable();
    static void setContextReleasable(bool releasable);
    /// After a new GPU context exists and the 2D engine has restored its textures.
    Signal<> onContextCreated;

    /// GPU buffers in the present context; null without a context.
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int vertexCount, int floatsPerVertex);
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int indexCount);

    /// Ends the scene's program use, turns face culling and depth testing off, depth writes back
    /// on, unbinds its vertex array and gives texture unit 0 back the sampler 2D drawing had left
    /// there, so that other drawing finds the GPU as it expects.
    void prepareForForeignDraw();
    /// Sets the GL viewport to the camera's viewport, or to the whole surface when it has none.
    void applyViewport() const;

    /// One update of every updatable node under the scene (the engine's advance calls it).
    void updateFrame();
    /// Draws every drawable node under the scene, in draw layers (the engine calls it after the
    /// 2D frame; it sets the camera's viewport to the whole surface first).
    void renderFrame(const display::ForeignDraw& frame);

    /// Whether a drawable under the scene has something to show (the scene itself draws nothing).
    bool wantsFrames() const override;
    /// Nodes under the scene that update or draw, in the order they joined.
    std::size_t updatableCount() const;
    std::size_t drawableCount() const;

    void dispose() override;

private:
    friend class Node;
    friend class Surface;
    void join(Node& node);
    void leave(Node& node);
    void contextRestored();
    /// The live nodes of a list that are still under this scene, into _scratch.
    void gather(std::vector<std::weak_ptr<Node>>& list);
    bool engineAlive() const;
    /// Before the scene's first texture binding since the GPU was last handed back: remembers the
    /// sampler that 2D drawing left on texture unit 0, which prepareForForeignDraw() puts back.
    void keepForeignSampler();

    display::Engine2D* _engine;
    // The engine's own lifetime, when it is held by a shared pointer (as create() makes it).
    std::weak_ptr<const void> _engineLife;
    bool _engineShared = false;
    std::vector<std::shared_ptr<Node>> _scratch;
    std::optional<GLuint> _foreignSampler;
    Camera _camera;
    bool _paused = false;
    std::uint64_t _surfaceGeneration = 1;
    std::vector<std::weak_ptr<Node>> _updatables;
    std::vector<std::weak_ptr<Node>> _drawables;
    std::vector<Connection> _connections;
};

} // namespace quor::scene
