#pragma once

#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"

#include <memory>

namespace quor::testing {

/// A started 2D engine whose square stage of `points` is drawn into `pixels` of the current GL
/// context, with a plain sprite as its root.
inline std::shared_ptr<display::Engine2D> startedEngine(double points, int pixels)
{
    display::Engine2D::Options options;
    options.stageWidth = points;
    options.stageHeight = points;
    options.rootFactory = [] { return create<display::Sprite>(); };
    auto engine = create<display::Engine2D>(options);
    engine->contextCreated(pixels, pixels);
    engine->start();
    return engine;
}

} // namespace quor::testing
