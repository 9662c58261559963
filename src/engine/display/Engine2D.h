#pragma once

#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/JobQueue.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>

namespace quor::display {

struct ForeignDraw;

/// The 2D engine: the stage, the painter, the per-frame job queue and the frame's order of work.
/// It is made before the GL context exists and builds its root (by the factory, once) when told
/// that the context is there. Each frame: advance() raises onAdvance (tweens, controls), runs the
/// job queue, and says whether something changed; render() draws the stage. A frame in which
/// nothing changed is not drawn. RuntimeBinding connects it to the application runtime; tests drive
/// it by hand. Only one engine exists at a time; current() finds it.
class Engine2D : public Object {
public:
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    struct Options {
        double stageWidth = 320;
        double stageHeight = 568;
        RootFactory rootFactory;
    };

    explicit Engine2D(Options options);
    ~Engine2D() override;
    /// The engine alive now, or null.
    static std::shared_ptr<Engine2D> current();

    /// The GL context exists and its drawable is this many pixels: makes the GPU objects, then the
    /// root. Calling it again does nothing.
    void contextCreated(int pixelWidth, int pixelHeight);
    /// The context was lost and a new one is current: makes every GPU object again, re-uploads the
    /// textures and raises onContextRestored.
    void contextRestored();
    bool contextReady() const { return _contextReady; }

    /// Rendering runs from start() until stop(); time, jobs and input go on while stopped.
    void start();
    void stop();
    bool started() const { return _started; }

    /// One frame of time: elapsed milliseconds since the last. True when the frame should be drawn.
    bool advance(double elapsedMs);
    /// Draws the stage when something changed since the last drawn frame; true when it drew.
    bool renderIfChanged();
    /// Draws the stage now.
    void render();
    void handleInput(const InputEvent& input);
    /// The drawable's new size in pixels. The stage keeps its size in points; the viewport covers
    /// the drawable and the touch scale follows its width.
    void resize(int pixelWidth, int pixelHeight);

    const std::shared_ptr<Stage>& stage() const { return _stage; }
    /// What the factory made, or null before the context existed.
    const std::shared_ptr<DisplayObject>& root() const { return _root; }
    JobQueue& jobs() { return _jobs; }
    Painter& painter() { return *_painter; }

    /// Draws an object into a bitmap over what the bitmap holds: the object's own space goes into
    /// the bitmap's pixels through transform (its own position in its parent is not used). Needs
    /// the context; not from inside a render. Returns false when the bitmap could not be drawn into.
    bool drawToBitmap(DisplayObject& object, Bitmap& into, const Matrix& transform = {});
    /// A transparent bitmap as large as the object's bounds times scale, with the object drawn in.
    /// Null for an object with empty bounds.
    std::shared_ptr<Bitmap> toBitmap(DisplayObject& object, double scale = 1);
    /// Reads what the last frame drew, as RGBA rows from the top.
    std::shared_ptr<Bitmap> readFrame();

    /// Draw calls of the last drawn frame, and of the last frame (0 when it was not drawn).
    int drawCallsOfLastDrawnFrame() const { return _lastDrawnCalls; }
    int drawCalls() const { return _frameCalls; }
    std::uint64_t framesDrawn() const { return _framesDrawn; }

    /// The 3D scene's drawing, run by render() after the whole stage, over it: the quad batch is
    /// flushed before, and the painter's GL state is reset after, so the callback may leave any GL
    /// state behind. It is told the whole surface (identity matrix). Empty removes it. It runs only
    /// on frames that are drawn; a scene that animates requests them with Redraw::request(). Each
    /// drawn frame starts with the depth buffer (where the surface has one) cleared, so that
    /// less-or-equal depth tests in the scene and in effects inside the frame start from nothing.
    using SceneRenderer = std::function<void(const ForeignDraw&)>;
    void setSceneRenderer(SceneRenderer renderer);

    void setIgnoreTouches(bool ignore);
    void setMultiTouch(bool multiTouch);

    /// Each frame, the elapsed seconds.
    Signal<double> onAdvance;
    /// After the root was made and added to the stage.
    Signal<> onRootCreated;
    /// After a lost context was made anew and the textures went up again.
    Signal<> onContextRestored;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    PaintTarget frameTarget() const;
    void renderScene();
    void clearDepth();

    Options _options;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<DisplayObject> _root;
    std::unique_ptr<Painter> _painter;
    // Shared, so that holding it while it runs copies no function.
    std::shared_ptr<const SceneRenderer> _sceneRenderer;
    JobQueue _jobs;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    bool _contextReady = false;
    bool _started = false;
    bool _rendering = false;
    bool _drawnThisFrame = false;
    int _lastDrawnCalls = 0;
    int _frameCalls = 0;
    std::uint64_t _framesDrawn = 0;
};

} // namespace quor::display
