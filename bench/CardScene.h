#pragma once

#include "engine/display/Engine2D.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"

#include <memory>
#include <vector>

namespace quor::bench {

/// The table's heaviest ordinary frame: a background and 150 cards from one atlas, all moving,
/// on a 320 by 568 point stage drawn at 640 by 1136 pixels.
class CardScene {
public:
    static constexpr int Cards = 150;

    CardScene();
    ~CardScene();

    /// Moves every card and draws; waits for the GPU when finish is set.
    void frame(bool finish);
    /// Draws without moving anything: nothing changed, so nothing is drawn.
    void stillFrame();
    int drawCalls() const { return _engine->drawCalls(); }
    const std::shared_ptr<display::Engine2D>& engine() const { return _engine; }
    /// The positions of the last frame's quads, in pixels: the background first, then the cards.
    struct QuadPlacement {
        float x, y, width, height;
        float u0, v0, u1, v1;
    };
    std::vector<QuadPlacement> placements() const;
    const std::shared_ptr<display::RootTexture>& atlasTexture() const { return _texture; }

private:
    std::shared_ptr<display::Engine2D> _engine;
    std::shared_ptr<display::RootTexture> _texture;
    display::TextureAtlas _atlas;
    std::shared_ptr<display::Quad> _background;
    std::vector<std::shared_ptr<display::Image>> _cards;
    double _time = 0;
};

} // namespace quor::bench
