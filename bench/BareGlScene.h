#pragma once

#include "CardScene.h"
#include "engine/gpu/Gl.h"

#include <vector>

namespace quor::bench {

/// The same quads as a card frame, from one buffer made beforehand and drawn by plain GL calls:
/// the floor that the engine's frame is measured against.
class BareGlScene {
public:
    BareGlScene(const std::vector<CardScene::QuadPlacement>& quads, GLuint texture);
    ~BareGlScene();
    void frame();

private:
    GLuint _coloured = 0;
    GLuint _textured = 0;
    GLuint _array = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    GLuint _texture;
    GLsizei _cardIndices = 0;
};

} // namespace quor::bench
