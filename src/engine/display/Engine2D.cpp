/*
 * Splits a frame into advance(), which raises the time signal and steps the jobs, and render(),
 * which draws the stage and then the scene callback through one painter. Drawing waits until
 * _contextReady and _started are both set, and the shared Redraw request tells whether a frame is
 * wanted. Because window frames and drawToBitmap() share that painter and its single target,
 * _rendering keeps one from beginning inside the other.
 */
#include "engine/display/Engine2D.h"

#include "engine/display/BeforeRender.h"
#include "engine/display/Redraw.h"
#include "engine/display/RenderHook.h"
#include "engine/display/RootTexture.h"
#include "engine/gpu/Context.h"
#include "engine/gpu/Framebuffer.h"
#include "engine/runtime/Uncaught.h"

#include <cmath>
#include <stdexcept>

namespace quor::display {

namespace {

constexpr double MsPerSecond = 1000;
constexpr int BytesPerPixel = 4;

// Held weakly, so that this record does not keep an engine alive by itself.
std::weak_ptr<Engine2D>& currentEngine()
{
    static std::weak_ptr<Engine2D> engine;
    return engine;
}

} // namespace

Engine2D::Engine2D(Options options) : _options(std::move(options)), _painter(std::make_unique<Painter>())
{
}

Engine2D::~Engine2D() = default;

void Engine2D::onCreate()
{
    _stage = create<Stage>(_options.stageWidth, _options.stageHeight);
    currentEngine() = self<Engine2D>();
}

void Engine2D::onDispose()
{
    // Listeners, the scene callback and waiting jobs go before the stage, so none of them is
    // called from here on a disposed stage.
    onAdvance.removeAll();
    onRootCreated.removeAll();
    onContextRestored.removeAll();
    _sceneRenderer = nullptr;
    _jobs.clear();
    _jobs.onEmpty.removeAll();
    _stage->dispose();
    // A newer engine may have taken the place in onCreate(); its entry must stay.
    if (currentEngine().lock().get() == this) {
        currentEngine().reset();
    }
}

std::shared_ptr<Engine2D> Engine2D::current()
{
    return currentEngine().lock();
}

void Engine2D::contextCreated(int pixelWidth, int pixelHeight)
{
    // A repeated call ignores its size too; later sizes go through resize().
    if (_contextReady) {
        return;
    }
    _painter->prepare();
    _contextReady = true;
    // Comes before the factory, so that code building the root finds the pixel size and the touch
    // scale already set.
    resize(pixelWidth, pixelHeight);
    if (_options.rootFactory) {
        _root = _options.rootFactory();
        // A factory may return null: nothing is added then, but onRootCreated is still raised.
        if (_root) {
            _stage->addChild(_root);
        }
    }
    onRootCreated.dispatch();
}

void Engine2D::contextRestored()
{
    // The order matters: the new generation first, then the painter's GPU objects, then the root
    // textures. Listeners come last, so they run when all of that is done.
    gpu::Context::newGeneration();
    _painter->prepare();
    _contextReady = true;
    RootTexture::restoreAll();
    Redraw::request();
    onContextRestored.dispatch();
}

void Engine2D::start()
{
    _started = true;
    // Makes the first frame after a start be drawn even if nothing has changed since the stop.
    Redraw::request();
}

void Engine2D::stop()
{
    _started = false;
}

bool Engine2D::advance(double elapsedMs)
{
    _drawnThisFrame = false;
    _frameCalls = 0;
    // A negative, infinite or not-a-number time counts as no time; listeners still run and get 0.
    // A normal 16 ms reaches them as 0.016 s.
    if (!std::isfinite(elapsedMs) || elapsedMs < 0) {
        elapsedMs = 0;
    }
    onAdvance.dispatch(elapsedMs / MsPerSecond);
    _jobs.runFrame();
    // Asked after the listeners and jobs have run, so that what they change is drawn in this same
    // frame.
    return _started && _contextReady && Redraw::requested();
}

bool Engine2D::renderIfChanged()
{
    if (!Redraw::requested()) {
        _frameCalls = 0;
        return false;
    }
    render();
    return true;
}

PaintTarget Engine2D::frameTarget() const
{
    PaintTarget target;
    target.viewport = {0, 0, _pixelWidth, _pixelHeight};
    target.surfaceHeight = _pixelHeight;
    target.pointsWidth = _stage->stageWidth();
    target.pointsHeight = _stage->stageHeight();
    // Adds an opaque alpha as the lowest byte: 0x336699 becomes 0x336699ff, the byte order
    // Painter::beginFrame() takes apart.
    target.clearColour = (_stage->colour() << 8) | 0xffu;
    return target;
}

void Engine2D::render()
{
    // Leaving here keeps the redraw request standing, so the change is still drawn once rendering
    // is possible.
    if (!_started || !_contextReady || _rendering || _pixelWidth <= 0 || _pixelHeight <= 0) {
        return;
    }
    _rendering = true;
    // Runs before the request is cleared: changes made by these hooks are part of this frame and
    // need no further one.
    Uncaught::guard([] { BeforeRender::run(); });
    // Cleared first: whatever changes during the drawing asks for the next frame.
    Redraw::clear();
    _painter->beginFrame(frameTarget());
    // Must follow beginFrame(), which turns the scissor test off. glClear obeys the scissor box,
    // so a leftover clip would leave old depth outside it.
    clearDepth();
    _painter->enter(_stage->transformationMatrix(), _stage->alpha(), _stage->blendMode());
    if (_stage->showing()) {
        _stage->render(*_painter);
    }
    renderScene();
    _painter->endFrame();
    _rendering = false;
    // Read after endFrame(), whose flush may still send the last batch.
    _frameCalls = _painter->drawCalls();
    _lastDrawnCalls = _frameCalls;
    _drawnThisFrame = true;
    ++_framesDrawn;
}

void Engine2D::setSceneRenderer(SceneRenderer renderer)
{
    // An empty function is stored as a null pointer, so renderScene() has just the pointer to test
    // before calling.
    _sceneRenderer = renderer ? std::make_shared<const SceneRenderer>(std::move(renderer)) : nullptr;
    Redraw::request();
}

// A scene may leave depth writes off, and glClear does not touch the depth buffer then, so the
// mask is turned on first. The value 1 is the far end of the depth range.
void Engine2D::clearDepth()
{
    // Nothing else clears it: the scene's depth test needs a known start on every frame.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Engine2D::renderScene()
{
    if (!_sceneRenderer) {
        return;
    }
    // Quads still waiting in the batch must reach GL now, or they would be drawn later and cover
    // the scene.
    _painter->flush();
    ForeignDraw draw;
    draw.viewport = _painter->target().viewport;
    draw.pixelsPerPointX = _painter->pixelsPerPointX();
    draw.pixelsPerPointY = _painter->pixelsPerPointY();
    draw.painter = _painter.get();
    // Held: the scene may remove itself while it draws.
    const auto renderer = _sceneRenderer;
    // An exception from the scene stops at the guard, so the state reset and the end of the frame
    // still follow.
    Uncaught::guard([&] { (*renderer)(draw); });
    _painter->resetState();
}

void Engine2D::handleInput(const InputEvent& input)
{
    _stage->handleInput(input);
}

void Engine2D::resize(int pixelWidth, int pixelHeight)
{
    // An empty size is ignored and the last usable one stays.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
    // Pixels per point: a drawable 640 pixels wide over a stage 320 points wide gives 2.
    _stage->setTouchScale(pixelWidth / _stage->stageWidth());
    Redraw::request();
}

bool Engine2D::drawToBitmap(DisplayObject& object, Bitmap& into, const Matrix& transform)
{
    if (!_contextReady || _rendering) {
        return false;
    }
    gpu::Texture colour(into.width(), into.height());
    // The bitmap's present pixels go up first, so that the object is blended over them.
    colour.upload(into.data());
    gpu::Framebuffer framebuffer(colour);
    framebuffer.bind();
    PaintTarget target;
    target.viewport = {0, 0, into.width(), into.height()};
    target.surfaceHeight = into.height();
    // One point is one pixel here, so transform alone decides the scale.
    target.pointsWidth = into.width();
    target.pointsHeight = into.height();
    // Makes readPixels() below deliver the top row first; readFrame() has to turn its rows over
    // instead.
    target.firstRowOnTop = true;
    _rendering = true;
    _painter->beginFrame(target);
    // Stands in for the object's own matrix, while its alpha and blend mode still apply.
    _painter->enter(transform, object.alpha(), object.blendMode());
    object.render(*_painter);
    _painter->endFrame();
    _rendering = false;
    // Needs the framebuffer still bound and the batch flushed by endFrame(); read earlier, the
    // last quads would be absent.
    gpu::Framebuffer::readPixels(0, 0, into.width(), into.height(), into.data());
    framebuffer.unbind();
    // Back to the window's viewport, keeping what the window shows.
    PaintTarget window = frameTarget();
    window.clearColour.reset();
    _painter->beginFrame(window);
    return true;
}

std::shared_ptr<Bitmap> Engine2D::toBitmap(DisplayObject& object, double scale)
{
    const Rectangle bounds = object.getBounds(&object);
    // Rounded up so that a partly covered last pixel is kept: 10.2 points at scale 2 make 20.4,
    // hence 21 pixels.
    const auto width = static_cast<int>(std::ceil(bounds.width * scale));
    const auto height = static_cast<int>(std::ceil(bounds.height * scale));
    if (!(scale > 0) || width < 1 || height < 1 || width > Bitmap::MaxSide || height > Bitmap::MaxSide) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(width, height);
    Matrix transform;
    // Moves the corner of the bounds to the origin before scaling. With bounds from -5 to 5 and
    // scale 2, -5 lands on pixel 0 and 5 on 20.
    transform.tx = -bounds.x;
    transform.ty = -bounds.y;
    Matrix scaling;
    scaling.a = scaling.d = scale;
    if (!drawToBitmap(object, *bitmap, transform.then(scaling))) {
        return nullptr;
    }
    return bitmap;
}

std::shared_ptr<Bitmap> Engine2D::readFrame()
{
    if (!_contextReady || _pixelWidth <= 0 || _pixelHeight <= 0) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(_pixelWidth, _pixelHeight);
    gpu::Framebuffer::readPixels(0, 0, _pixelWidth, _pixelHeight, bitmap->data());
    // The window's first row is its bottom.
    const auto rowBytes = static_cast<std::size_t>(_pixelWidth) * BytesPerPixel;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4 change places, then 1 and
    // 3, and row 2 stays.
    for (int top = 0, bottom = _pixelHeight - 1; top < bottom; ++top, --bottom) {
        auto* a = bitmap->data() + static_cast<std::size_t>(top) * rowBytes;
        auto* b = bitmap->data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::copy_n(a, rowBytes, row.data());
        std::copy_n(b, rowBytes, a);
        std::copy_n(row.data(), rowBytes, b);
    }
    return bitmap;
}

void Engine2D::setIgnoreTouches(bool ignore)
{
    _stage->touches().setIgnoreTouches(ignore);
}

void Engine2D::setMultiTouch(bool multiTouch)
{
    _stage->touches().setMultiTouch(multiTouch);
}

} // namespace quor::display
