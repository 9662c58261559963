#pragma once

#include "engine/display/Geometry.h"

#include <array>
#include <memory>
#include <optional>

namespace quor::display {

class RootTexture;

/// Where each corner of a drawn rectangle reads its texture: texture coordinates of the root
/// texture for the corners top-left, top-right, bottom-left, bottom-right, and the part of the
/// root texture that sampling is held inside, so that smoothing never reads a neighbouring region
/// of an atlas.
struct TextureMapping {
    std::array<Point, 4> uv;
    /// Left, top, right, bottom in texture coordinates, already inset by half a texel.
    std::array<float, 4> clamp{0, 0, 1, 1};
};

/// A picture that can be drawn: a whole texture on the GPU (RootTexture) or a part of one
/// (SubTexture). Sizes are in points: pixels divided by the root's scale.
/// The frame, when set, is the untrimmed picture around the stored part: its x and y are minus the
/// offset of the stored part inside it, and its size is the size that images take.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;

    virtual RootTexture& root() = 0;
    virtual const RootTexture& root() const = 0;
    /// The size of the stored part as drawn (turned back when it is stored rotated).
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual const TextureMapping& mapping() const = 0;
    virtual std::optional<Rectangle> frame() const { return std::nullopt; }

    /// The size an image of this texture takes: the frame's when there is one.
    double frameWidth() const;
    double frameHeight() const;
};

/// A rectangle of another texture, e.g. one region of an atlas. It keeps its parent alive.
/// region is in the parent's points as the parent is drawn; rotated means the picture is stored
/// a quarter turn clockwise, so its drawn width is the region's height.
class SubTexture : public Texture {
public:
    SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame = {},
        bool rotated = false);

    RootTexture& root() override { return _parent->root(); }
    const RootTexture& root() const override { return _parent->root(); }
    double width() const override { return _rotated ? _region.height : _region.width; }
    double height() const override { return _rotated ? _region.width : _region.height; }
    const TextureMapping& mapping() const override { return _mapping; }
    std::optional<Rectangle> frame() const override { return _frame; }

    const std::shared_ptr<Texture>& parent() const { return _parent; }
    const Rectangle& region() const { return _region; }
    bool rotated() const { return _rotated; }

private:
    std::shared_ptr<Texture> _parent;
    Rectangle _region;
    std::optional<Rectangle> _frame;
    bool _rotated;
    TextureMapping _mapping;
};

} // namespace quor::display
