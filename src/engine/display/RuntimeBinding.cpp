#include "engine/display/RuntimeBinding.h"

#include "engine/display/Engine2D.h"
#include "engine/runtime/Runtime.h"

namespace quor::display {

void RuntimeBinding::attach(Engine2D& engine, Runtime& runtime)
{
    auto* runtimeHandle = &runtime;
    runtime.onFrame.add(engine, engine.bind([&engine, runtimeHandle](double elapsedMs) {
        if (engine.advance(elapsedMs)) {
            runtimeHandle->requestRedraw();
        }
    }));
    // The runtime swaps buffers after every redraw it asked for, so the frame is always drawn whole.
    runtime.onRender.add(engine, engine.bind([&engine] { engine.render(); }));
    runtime.onInput.add(engine, engine.bind([&engine](const InputEvent& input) { engine.handleInput(input); }));
    runtime.onResize.add(engine, engine.bind([&engine](int width, int height) { engine.resize(width, height); }));
    runtime.onContextRestored.add(engine, engine.bind([&engine] { engine.contextRestored(); }));
    engine.contextCreated(runtime.pixelWidth(), runtime.pixelHeight());
}

} // namespace quor::display
