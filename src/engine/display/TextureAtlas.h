#pragma once

#include "engine/display/Geometry.h"
#include "engine/display/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::display {

/// One named region of an atlas, in pixels of the atlas picture.
struct AtlasRegion {
    Rectangle region;
    std::optional<Rectangle> frame;
    bool rotated = false;
};

/// Many named pictures in one texture. It is made empty; its region data and its texture arrive
/// later, in either order, each once: a second set is refused and the first kept. Sub-textures
/// can be had once both are there; they are made once per name and shared.
class TextureAtlas {
public:
    TextureAtlas() = default;

    /// Reads region data of the form
    /// <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth frameHeight]
    /// [rotated]/>...</TextureAtlas>. Returns the error, and keeps no region, when the text is not
    /// such XML or a number is missing, negative or not finite. Refused once there is region data.
    /// rename, when given, turns each region's name in the data into the name it is kept under.
    std::optional<std::string> setRegionData(
        std::string_view xml, const std::function<std::string(const std::string&)>& rename = {});
    bool hasRegionData() const { return _hasRegionData; }
    /// Adds or replaces one region by hand; counts as having region data.
    void addRegion(const std::string& name, const AtlasRegion& region);

    /// False, keeping the first, when the atlas already has a texture.
    bool setTexture(std::shared_ptr<Texture> texture);
    bool hasTexture() const { return _texture != nullptr; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    bool complete() const { return hasRegionData() && hasTexture(); }

    std::optional<AtlasRegion> region(const std::string& name) const;
    /// The sub-texture of a region; null without texture or region.
    std::shared_ptr<Texture> texture(const std::string& name);
    /// Names beginning with prefix, in name order.
    std::vector<std::string> names(std::string_view prefix = {}) const;
    /// The sub-textures of those names.
    std::vector<std::shared_ptr<Texture>> textures(std::string_view prefix = {});

private:
    std::map<std::string, AtlasRegion, std::less<>> _regions;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _subTextures;
    std::shared_ptr<Texture> _texture;
    bool _hasRegionData = false;
};

} // namespace quor::display
