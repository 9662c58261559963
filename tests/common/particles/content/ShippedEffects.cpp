/*
 * Runs the packed effects in a real window, with the asset configuration, particle scene and clock
 * set up for each test. play() loads an effect and draws until it starts, step() moves time and
 * draws, and shot() reads back what was drawn last. Frames are measured by counting pixels
 * brighter than black, so they must be taken while the stage is black.
 */
#include "ShippedEffects.h"

#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/particles/RegisterParticles.h"
#include "common/particles/Vfx.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/IVfxDisplay.h"
#include "common/ui/QuorVFX.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "core/platform/MobilePlatform.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Redraw.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/serial/Json.h"

namespace quor::common {

namespace {

// Has to match a key of the "config" object that SetUp() parses, which names the configuration to
// load.
constexpr double ClientVersion = 145;
constexpr int PixelWidth = static_cast<int>(fixtures::Scene::StageWidth) * ShippedEffects::Scale;
constexpr int PixelHeight = static_cast<int>(fixtures::Scene::StageHeight) * ShippedEffects::Scale;
/// A colour level over black at or above which a pixel counts as drawn: below it lies the faint
/// rim of a soft glow.
constexpr std::uint8_t CoveredLevel = 24;
constexpr std::size_t BytesPerPixel = 4;
constexpr double MsPerSecond = 1000;
/// Draws before an effect that waits for its channels starts: the first marks them drawn.
constexpr int StartingDraws = 2;

} // namespace

void ShippedEffects::SetUp()
{
    // The particle camera takes its density from the window, so the window is the phone's.
    testing::GlContext::get(PixelWidth, PixelHeight);
    Scene::SetUp();
    core::DeviceUtil::start("AND 0,0");
    core::AppUtil::init({PixelWidth, PixelHeight, PixelWidth, PixelHeight}, StageWidth, StageHeight);
    io::Paths::setApp(QUOR_CONTENT_DIR);
    io::Paths::setCache(_cacheFolder.path());
    core::Platform::install(std::make_shared<core::MobilePlatform>());
    IDefViews::install(std::make_shared<AssetViews>());
    registerCommonClasses();
    registerParticles();
    _particleScene = scene::Scene::create(*engine);
    Vfx::setScene(_particleScene);
    // Drops any configuration left from before, ahead of the init() below.
    AssetManager::setConfig(nullptr);

    core::QuorvaneConfigurationModel version;
    version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
    bool ready = false;
    AssetManager::init(version, ClientVersion, [&ready] { ready = true; });
    // The callback writes to a local, so SetUp() waits here until it has run. Without a
    // configuration the tests could not find their effects, hence a fatal check.
    ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
}

void ShippedEffects::TearDown()
{
    // Null when the test never called play().
    if (_screen) {
        _screen->dispose();
    }
    // Vfx lets go of the particle scene before that scene is disposed.
    Vfx::setScene(nullptr);
    if (_particleScene) {
        _particleScene->dispose();
    }
    AssetManager::setConfig(nullptr);
    IDefViews::install(nullptr);
    core::Platform::install(nullptr);
    core::AppUtil::reset();
    Scene::TearDown();
}

// Disposes of the previous effect's sprite first, so that it cannot add pixels to the next
// effect's frames.
std::shared_ptr<QuorVFX> ShippedEffects::play(std::string_view id, double x, double y)
{
    if (_screen) {
        _screen->dispose();
    }
    _screen = create<display::Sprite>();
    stage().addChild(_screen);
    auto widget = AssetManager::getVFX(std::string(id));
    widget->setPosition(x, y);
    _screen->addChild(widget);
    // Each pass draws a frame and then looks again. A display alone is not enough: the loader must
    // be idle and the main queue empty too, or a texture could still arrive during the measured
    // time.
    const bool arrived = io::test::runUntil([&] {
        display::Redraw::request();
        frame();
        return widget->vfxDisplay() && !AssetManager::assetLoader().loading() && !MainQueue::pending();
    });
    // Not a fatal check, because those cannot be used in a function that returns a value.
    EXPECT_TRUE(arrived) << id << " never arrived";
    widget->restart();
    for (int i = 0; i < StartingDraws; ++i) {
        render();
    }
    _age = 0;
    return widget;
}

void ShippedEffects::step(double ms)
{
    // The clock moves first so that timers see the new time, and the queue is drained after them
    // so that work they post is done before the frame is drawn.
    Clock::advance(ms);
    Timer::fireDue();
    MainQueue::drain();
    // The juggler counts in seconds, while the clock and the engine take milliseconds.
    Juggler::main().advance(ms / MsPerSecond);
    engine->advance(ms);
    _age += ms;
    render();
}

display::Bitmap ShippedEffects::shot() const
{
    return *engine->readFrame();
}

display::Bitmap ShippedEffects::drawOver(std::uint32_t rgb)
{
    stage().setColour(rgb);
    render();
    // Only the setting returns to black; nothing is drawn, so shot() still reads the coloured
    // frame. The window keeps showing it until the next render().
    stage().setColour(0);
    return shot();
}

void ShippedEffects::render()
{
    // The effect draws on the window, as in the game: the frame is drawn whether or not it asked.
    display::Redraw::request();
    engine->renderIfChanged();
}

// One channel at the level is enough: (24, 0, 0) counts and (23, 23, 23) does not. The fourth byte
// is ignored. The caller must keep x and y inside the drawing, as nothing is checked here.
bool ShippedEffects::coveredAt(const display::Bitmap& drawing, int x, int y)
{
    const auto* pixel = drawing.data() + (static_cast<std::size_t>(y) * drawing.width() + x) * BytesPerPixel;
    return pixel[0] >= CoveredLevel || pixel[1] >= CoveredLevel || pixel[2] >= CoveredLevel;
}

int ShippedEffects::covered(const display::Bitmap& drawing)
{
    int count = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            count += coveredAt(drawing, x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace quor::common
