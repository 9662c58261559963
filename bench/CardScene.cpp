/*
 * Builds an engine stage of cards cut from one generated atlas and drives it frame by frame on a
 * simulated clock. The bitmap and the region list follow the same grid, so each named region lands
 * on its own card. frame() places the cards from the clock, then lets the engine advance and
 * render. placements() exports the result in pixels so that the same picture can be drawn without
 * the engine. A GL context must be open before a scene is constructed.
 */
#include "CardScene.h"

#include "BenchContext.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Sprite.h"
#include "engine/gpu/Gl.h"

#include <cmath>
#include <string>

namespace quor::bench {

namespace {

constexpr double StageWidth = 320;
constexpr double StageHeight = 568;
constexpr int AtlasSide = 512;
constexpr int CardPixels = 84;
constexpr int CardsPerRow = 6;
constexpr int CardKinds = 24;
constexpr double FrameMs = 1000.0 / 60;
// Half of CardPixels, as the texture has two pixels to a point.
constexpr double CardPoints = 42;

// Paints 24 cards in 4 rows of 6. A row takes 6 * 84 = 504 pixels and so fits the 512 of the
// atlas.
std::shared_ptr<display::Bitmap> atlasBitmap()
{
    auto bitmap = std::make_shared<display::Bitmap>(AtlasSide, AtlasSide);
    for (int kind = 0; kind < CardKinds; ++kind) {
        const int left = kind % CardsPerRow * CardPixels;
        const int top = kind / CardsPerRow * CardPixels;
        // Runs from 80 to 80 + 23 * 7 = 241, so it fits the top byte it is shifted into.
        const auto shade = static_cast<std::uint32_t>(80 + kind * 7);
        for (int y = 0; y < CardPixels; ++y) {
            for (int x = 0; x < CardPixels; ++x) {
                const bool border = x < 3 || y < 3 || x >= CardPixels - 3 || y >= CardPixels - 3;
                bitmap->setPixel(left + x, top + y, border ? 0x202020ff : (shade << 24) | 0xf0e0ffu);
            }
        }
    }
    return bitmap;
}

// Must use the grid of atlasBitmap(): kind 7 sits at x 84, y 84 in both.
std::string regionData()
{
    std::string xml = "<TextureAtlas>";
    for (int kind = 0; kind < CardKinds; ++kind) {
        xml += "<SubTexture name=\"card" + std::to_string(kind) + "\" x=\""
            + std::to_string(kind % CardsPerRow * CardPixels) + "\" y=\""
            + std::to_string(kind / CardsPerRow * CardPixels) + "\" width=\"" + std::to_string(CardPixels)
            + "\" height=\"" + std::to_string(CardPixels) + "\"/>";
    }
    return xml + "</TextureAtlas>";
}

} // namespace

CardScene::CardScene()
{
    display::Engine2D::Options options;
    options.stageWidth = StageWidth;
    options.stageHeight = StageHeight;
    options.rootFactory = [] { return create<display::Sprite>(); };
    _engine = create<display::Engine2D>(options);
    _engine->contextCreated(BenchContext::Width, BenchContext::Height);
    _engine->start();

    display::RootTexture::Options textureOptions;
    textureOptions.scale = 2;
    _texture = display::RootTexture::fromBitmap(atlasBitmap(), textureOptions);
    _atlas.setRegionData(regionData());
    _atlas.setTexture(_texture);

    auto root = std::static_pointer_cast<display::Sprite>(_engine->root());
    _background = create<display::Quad>(StageWidth, StageHeight, 0x1f6b3a);
    root->addChild(_background);
    for (int i = 0; i < Cards; ++i) {
        auto card = create<display::Image>(_atlas.texture("card" + std::to_string(i % CardKinds)));
        root->addChild(card);
        _cards.push_back(card);
    }
    // Gives the cards their first positions, so placements() is meaningful as soon as the scene
    // exists.
    frame(true);
}

CardScene::~CardScene()
{
    _engine->dispose();
}

void CardScene::frame(bool finish)
{
    // A fixed step instead of real time makes the motion the same in every run, however slow the
    // frames are.
    _time += FrameMs;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        // Speeds differ in seven steps, from 0.5 to 1.1 radians a second, and the index spreads
        // the starting phases.
        const double phase = _time / 1000 * (0.5 + static_cast<double>(i % 7) * 0.1) + static_cast<double>(i);
        // The sine term lies between 0 and 1, so x stays within 0 to 278 and a 42 point card never
        // leaves the stage.
        _cards[i]->setPosition((StageWidth - CardPoints) * (0.5 + 0.5 * std::sin(phase)),
            (StageHeight - CardPoints) * (0.5 + 0.5 * std::cos(phase * 1.3)));
    }
    _engine->advance(FrameMs);
    _engine->renderIfChanged();
    if (finish) {
        glFinish();
    }
}

// Leaves _time alone, so the next frame() resumes the motion where it stood.
void CardScene::stillFrame()
{
    _engine->advance(FrameMs);
    _engine->renderIfChanged();
}

std::vector<CardScene::QuadPlacement> CardScene::placements() const
{
    constexpr float PixelsPerPoint = 2;
    std::vector<QuadPlacement> result;
    // The background has no texture, hence the zero coordinates.
    result.push_back(
        {0, 0, static_cast<float>(BenchContext::Width), static_cast<float>(BenchContext::Height), 0, 0, 0, 0});
    for (const auto& card : _cards) {
        // Entries 0 and 3 serve as opposite corners, top left and bottom right. A card at x 10
        // points comes out at 20 pixels.
        const auto& uv = card->texture()->mapping().uv;
        result.push_back(
            {static_cast<float>(card->x()) * PixelsPerPoint, static_cast<float>(card->y()) * PixelsPerPoint,
                static_cast<float>(CardPixels), static_cast<float>(CardPixels), static_cast<float>(uv[0].x),
                static_cast<float>(uv[0].y), static_cast<float>(uv[3].x), static_cast<float>(uv[3].y)});
    }
    return result;
}

} // namespace quor::bench
