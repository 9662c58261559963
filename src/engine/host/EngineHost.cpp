#include "engine/host/EngineHost.h"

#include "engine/audio/Audio.h"
#include "engine/display/RuntimeBinding.h"
#include "engine/io/HttpClient.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/MainQueue.h"
#include "engine/tween/Juggler.h"

#include <exception>

namespace quor {

std::optional<std::string> EngineHost::open(EngineHostOptions options)
{
    if (isOpen()) {
        return std::string("the engine is open already");
    }
    auto& runtime = Runtime::instance();
    if (auto failure = runtime.open(options.runtime)) {
        return failure;
    }
    _designWidth = options.runtime.widthPoints > 0 ? options.runtime.widthPoints : RuntimeOptions{}.widthPoints;
    _designHeight = options.runtime.heightPoints > 0 ? options.runtime.heightPoints : RuntimeOptions{}.heightPoints;

    display::Engine2D::Options engineOptions;
    engineOptions.stageWidth = _designWidth;
    engineOptions.stageHeight = _designHeight;
    engineOptions.rootFactory = std::move(options.rootFactory);
    _engine = create<display::Engine2D>(std::move(engineOptions));
    _engine->stage()->setColour(options.stageColour);
    fitStage(runtime.pixelWidth(), runtime.pixelHeight());

    if (options.audio != HostAudio::None && Audio::output() == AudioOutput::Closed) {
        // The device probe would hold up the first frame; sounds wait for it, plays before it go unheard.
        Audio::openInBackground(options.audio == HostAudio::Silent);
        _audioOpened = true;
    }
    // The overlay hooks itself onto the runtime: it draws after the stage and sees input before it.
    _overlay = create<Overlay>();
    try {
        connect();
    } catch (const std::exception& error) {
        close();
        return std::string("the stage could not be built: ") + error.what();
    }
    _engine->start();
    return std::nullopt;
}

void EngineHost::connect()
{
    auto& runtime = Runtime::instance();
    // Pumped before the engine advances, so that what a reply changes is drawn in the same frame.
    _connections = {
        runtime.onFrame.add(*this, bind([](double) { io::HttpClient::pump(); })),
        runtime.onResize.add(*this, bind([this](int width, int height) { fitStage(width, height); })),
        runtime.onDeactivate.add(*this, bind([this] { _engine->stop(); })),
        runtime.onActivate.add(*this, bind([this] { _engine->start(); })),
    };
    _engine->onAdvance.add(*_engine, [](double seconds) {
        auto& juggler = Juggler::main();
        juggler.advance(seconds);
        // The loop rests when nothing was drawn and nothing is queued; a juggler still holding a
        // delayed call or a paused tween must see the next frames on time all the same.
        if (juggler.size() > 0) {
            MainQueue::later([] {});
        }
    });
    // The binding tells the engine that the context exists, which builds the root.
    display::RuntimeBinding::attach(*_engine, runtime);
}

void EngineHost::fitStage(int pixelWidth, int pixelHeight)
{
    if (!_engine || pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    const double height = _designWidth * pixelHeight / pixelWidth;
    _engine->stage()->setStageSize(_designWidth, height);
    _engine->resize(pixelWidth, pixelHeight);
}

void EngineHost::run()
{
    if (isOpen()) {
        runtime().run();
    }
}

void EngineHost::step(double elapsedMs)
{
    if (isOpen()) {
        runtime().step(elapsedMs);
    }
}

void EngineHost::quit()
{
    runtime().quit();
}

void EngineHost::close()
{
    if (!isOpen()) {
        return;
    }
    for (auto& connection : _connections) {
        connection.disconnect();
    }
    _connections.clear();
    Juggler::main().purge();
    _overlay->dispose();
    _overlay.reset();
    _engine->dispose();
    _engine.reset();
    Graveyard::release();
    if (_audioOpened) {
        Audio::close();
        _audioOpened = false;
    }
    runtime().close();
}

void EngineHost::onDispose()
{
    close();
}

Runtime& EngineHost::runtime() const
{
    return Runtime::instance();
}

std::shared_ptr<display::Stage> EngineHost::stage() const
{
    return _engine ? _engine->stage() : nullptr;
}

double EngineHost::pixelsPerPoint() const
{
    return _engine ? _engine->stage()->touchScale() : 1;
}

std::uint64_t EngineHost::framesDrawn() const
{
    return _engine ? _engine->framesDrawn() : 0;
}

} // namespace quor
