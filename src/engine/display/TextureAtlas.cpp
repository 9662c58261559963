/*
 * Reads atlas regions from XML and makes a sub-texture for a name when it is first asked for.
 * Regions are stored in picture pixels as they arrive, since the scale needed to turn them into
 * points is known only through the texture. The conversion therefore waits until texture(name)
 * builds the SubTexture, which is then kept in _subTextures and handed out again. The prefix
 * queries rest on the sorted order of _regions, and textures() goes through names() and
 * texture(name).
 */
#include "engine/display/TextureAtlas.h"

#include "engine/display/RootTexture.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace quor::display {

namespace {

/// A number attribute: its value, the fallback when absent, or nothing when it is not a finite
/// number at or above 0 (frame offsets may be negative).
std::optional<double> number(const pugi::xml_node& node, const char* name, double fallback, bool signedValue)
{
    const auto attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    const char* text = attribute.value();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The number must fill the whole attribute: "12px" stops early at "p", and an empty attribute
    // leaves end at the start, so both are refused.
    if (end == text || *end != '\0' || !std::isfinite(value) || (!signedValue && value < 0)) {
        return std::nullopt;
    }
    return value;
}

std::optional<AtlasRegion> readRegion(const pugi::xml_node& node, std::string& error)
{
    // A fallback of -1 marks a missing attribute. Written negatives already come back as nullopt,
    // so the tests below for values under 0 catch just the absent ones. The frame attributes fall
    // back to 0 and may be left out.
    const auto x = number(node, "x", -1, false);
    const auto y = number(node, "y", -1, false);
    const auto width = number(node, "width", -1, false);
    const auto height = number(node, "height", -1, false);
    const auto frameX = number(node, "frameX", 0, true);
    const auto frameY = number(node, "frameY", 0, true);
    const auto frameWidth = number(node, "frameWidth", 0, false);
    const auto frameHeight = number(node, "frameHeight", 0, false);
    if (!x || !y || !width || !height || !frameX || !frameY || !frameWidth || !frameHeight || *x < 0 || *y < 0
        || *width < 0 || *height < 0) {
        error = std::string("bad numbers in SubTexture \"") + node.attribute("name").value() + "\"";
        return std::nullopt;
    }
    AtlasRegion region;
    region.region = {*x, *y, *width, *height};
    // A frame counts only when both its sizes are above 0; frameX or frameY without them has no
    // effect.
    if (*frameWidth > 0 && *frameHeight > 0) {
        region.frame = Rectangle{*frameX, *frameY, *frameWidth, *frameHeight};
    }
    region.rotated = node.attribute("rotated").as_bool(false);
    return region;
}

} // namespace

std::optional<std::string> TextureAtlas::setRegionData(
    std::string_view xml, const std::function<std::string(const std::string&)>& rename)
{
    if (_hasRegionData) {
        return "the atlas already has its region data";
    }
    pugi::xml_document document;
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return std::string("atlas data is not XML: ") + parsed.description();
    }
    const auto atlas = document.child("TextureAtlas");
    if (!atlas) {
        return "atlas data has no TextureAtlas element";
    }
    // Regions gather in a local map and replace _regions only after the last one has been read, so
    // an error halfway leaves the atlas as it was and open to another attempt.
    std::map<std::string, AtlasRegion, std::less<>> regions;
    for (const auto& node : atlas.children("SubTexture")) {
        const std::string given = node.attribute("name").value();
        // rename is not called for a missing name, but it may itself return an empty one, which
        // the next test refuses.
        const std::string name = rename && !given.empty() ? rename(given) : given;
        if (name.empty()) {
            return "a SubTexture has no name";
        }
        std::string error;
        auto region = readRegion(node, error);
        if (!region) {
            return error;
        }
        // When two entries end up under the same name, the later one wins.
        regions[name] = *region;
    }
    _regions = std::move(regions);
    _subTextures.clear();
    _hasRegionData = true;
    // An empty optional means success.
    return std::nullopt;
}

void TextureAtlas::addRegion(const std::string& name, const AtlasRegion& region)
{
    _regions[name] = region;
    // The cached sub-texture was cut from the old region, so it is dropped and the next
    // texture(name) builds a new one. Sub-textures already handed out keep the old region.
    _subTextures.erase(name);
    _hasRegionData = true;
}

bool TextureAtlas::setTexture(std::shared_ptr<Texture> texture)
{
    if (_texture || !texture) {
        return false;
    }
    _texture = std::move(texture);
    return true;
}

std::optional<AtlasRegion> TextureAtlas::region(const std::string& name) const
{
    const auto found = _regions.find(name);
    if (found == _regions.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::shared_ptr<Texture> TextureAtlas::texture(const std::string& name)
{
    if (!_texture) {
        return nullptr;
    }
    // Repeated requests for a name return the same object, so callers may compare pointers.
    if (const auto made = _subTextures.find(name); made != _subTextures.end()) {
        return made->second;
    }
    const auto found = _regions.find(name);
    if (found == _regions.end()) {
        return nullptr;
    }
    // Region data is in pixels of the atlas picture; textures measure in points.
    const double scale = _texture->root().scale();
    const auto toPoints = [scale](const Rectangle& r) {
        return Rectangle{r.x / scale, r.y / scale, r.width / scale, r.height / scale};
    };
    const AtlasRegion& region = found->second;
    std::optional<Rectangle> frame;
    if (region.frame) {
        frame = toPoints(*region.frame);
    }
    auto sub = std::make_shared<SubTexture>(_texture, toPoints(region.region), frame, region.rotated);
    _subTextures.emplace(name, sub);
    return sub;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const
{
    std::vector<std::string> result;
    // Names that share a prefix lie side by side in the sorted map, so the walk starts at the
    // first name not below the prefix and stops at the first that lacks it. An empty prefix lists
    // all names.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->first);
    }
    return result;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::textures(std::string_view prefix)
{
    std::vector<std::shared_ptr<Texture>> result;
    for (const auto& name : names(prefix)) {
        // Before the atlas has its texture each lookup gives null, so the result is empty.
        if (auto sub = texture(name)) {
            result.push_back(std::move(sub));
        }
    }
    return result;
}

} // namespace quor::display
