/*
 * Turns Lottie JSON text into a Movie and draws its frames through rlottie. load() tests the text
 * in steps, cheapest first: size, nesting, syntax, header and layers, then a trial read by the
 * player. The parsed document stays unchanged afterwards; visibility is a list of flags beside it.
 * Both render() and coverage() end in renderWith(), which takes a player for a set of flags from
 * animationFor(). Even these const methods reorder and refill _kept, so calls on one movie must
 * not overlap.
 */
#include "engine/movie/Movie.h"

#include <nlohmann/json.hpp>
#include <rlottie.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quor {

using Json = nlohmann::ordered_json;

// What load() learns before a Movie exists. Its definition stays out of the header, so other code
// can name the type but not make one, and movies come from load().
struct Movie::Parsed {
    Json document;
    // names and visible hold one entry per layer in document order, unnamed layers included, so
    // one index fits both lists and the layer array.
    std::vector<std::string> names;
    std::vector<bool> visible;
    int frameCount = 0;
    double frameRate = 0;
    int width = 0;
    int height = 0;
};

namespace {
constexpr std::uint32_t kByteMask = 0xFF;
constexpr int kAlphaShift = 24;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr int kBytesPerPixel = 4;

/// The deepest nesting of arrays and objects, counted without parsing, so that a hostile file
/// cannot run the player's recursive reader off the end of the stack.
int nesting(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            escaped = !escaped && c == '\\';
            inString = escaped || c != '"';
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<double> number(const Json& document, const char* key)
{
    const auto found = document.find(key);
    if (found == document.end() || !found->is_number()) {
        return std::nullopt;
    }
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// Reads the header and the layer list, or says what is wrong with them.
std::string check(const Json& document, Movie::Parsed& parsed)
{
    if (!document.is_object()) {
        return "the movie is not a JSON object";
    }
    const auto width = number(document, "w");
    const auto height = number(document, "h");
    if (!width || !height || *width < 1 || *height < 1 || *width > display::Bitmap::MaxSide
        || *height > display::Bitmap::MaxSide) {
        return "the movie's size is missing or outside 1.." + std::to_string(display::Bitmap::MaxSide);
    }
    const auto rate = number(document, "fr");
    if (!rate || *rate <= 0 || *rate > Movie::kMaxFrameRate) {
        return "the movie's frame rate is missing or not usable";
    }
    const auto in = number(document, "ip");
    const auto out = number(document, "op");
    if (!in || !out || *out <= *in || *out - *in > Movie::kMaxFrames) {
        return "the movie's frame range is missing, empty or longer than " + std::to_string(Movie::kMaxFrames);
    }
    const auto layers = document.find("layers");
    if (layers == document.end() || !layers->is_array()) {
        return "the movie has no layer list";
    }
    if (layers->size() > Movie::kMaxLayers) {
        return "the movie has more than " + std::to_string(Movie::kMaxLayers) + " layers";
    }
    for (const auto& layer : *layers) {
        if (!layer.is_object()) {
            return "a layer of the movie is not an object";
        }
        const auto name = layer.find("nm");
        parsed.names.push_back(name != layer.end() && name->is_string() ? name->get<std::string>() : std::string());
        const auto hidden = layer.find("hd");
        // Only a true boolean hides a layer: without hd, or with "hd": 1, it starts visible.
        parsed.visible.push_back(!(hidden != layer.end() && hidden->is_boolean() && hidden->get<bool>()));
    }
    parsed.width = static_cast<int>(std::lround(*width));
    parsed.height = static_cast<int>(std::lround(*height));
    parsed.frameRate = *rate;
    // An ip of 10 and an op of 70 give 60 frames. A range of 0.4 passes the checks but rounds to
    // 0, so the count can be 0.
    parsed.frameCount = static_cast<int>(std::lround(*out - *in));
    return {};
}

bool usableSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= display::Bitmap::MaxSide && height <= display::Bitmap::MaxSide;
}
} // namespace

MovieLoad Movie::load(std::string_view json)
{
    if (json.size() > kMaxBytes) {
        return {nullptr,
            "the movie is " + std::to_string(json.size()) + " bytes, more than the limit of "
                + std::to_string(kMaxBytes)};
    }
    if (nesting(json) > kMaxDepth) {
        return {nullptr, "the movie nests deeper than " + std::to_string(kMaxDepth) + " levels"};
    }
    Parsed parsed;
    // Ordered: the player wants "ty" first in every object, so a rewritten file must keep key order.
    parsed.document = Json::parse(json, nullptr, false);
    // With exceptions turned off, bad syntax comes back as a discarded value instead of a throw.
    if (parsed.document.is_discarded()) {
        return {nullptr, "the movie is not valid JSON"};
    }
    if (auto error = check(parsed.document, parsed); !error.empty()) {
        return {nullptr, error};
    }
    auto movie = std::make_shared<Movie>(std::move(parsed));
    // Finds content that passed check() but that the player refuses. It also leaves the starting
    // set in _kept, so the first render need not read it again.
    if (!movie->animationFor(movie->_visible)) {
        return {nullptr, "the movie's content could not be read"};
    }
    return {movie, {}};
}

Movie::Movie(Parsed parsed)
    : _document(std::make_unique<Json>(std::move(parsed.document))),
      _names(std::move(parsed.names)),
      _visible(std::move(parsed.visible)),
      _frameCount(parsed.frameCount),
      _frameRate(parsed.frameRate),
      _width(parsed.width),
      _height(parsed.height)
{
}

// Defined here because destroying _document and _kept needs the full Json and rlottie::Animation
// types, which the header only declares.
Movie::~Movie() = default;

bool Movie::hasLayer(std::string_view name) const
{
    return !layersNamed(name).empty();
}

// True when at least one layer of that name is shown. A name without layers also gives false, so
// ask hasLayer() to tell hidden from missing.
bool Movie::layerVisible(std::string_view name) const
{
    const auto layers = layersNamed(name);
    return std::any_of(layers.begin(), layers.end(), [this](std::size_t index) { return _visible[index]; });
}

bool Movie::setLayerVisible(std::string_view name, bool visible)
{
    const auto layers = layersNamed(name);
    for (const auto index : layers) {
        _visible[index] = visible;
    }
    return !layers.empty();
}

bool Movie::showOnly(std::string_view name)
{
    // Without this test an unknown name would hide every layer.
    if (!hasLayer(name)) {
        return false;
    }
    for (std::size_t index = 0; index < _names.size(); ++index) {
        _visible[index] = _names[index] == name;
    }
    return true;
}

bool Movie::render(int frame, display::Bitmap& into) const
{
    return renderWith(_visible, frame, into);
}

std::shared_ptr<display::Bitmap> Movie::render(int frame, int pixelWidth, int pixelHeight) const
{
    if (!usableSize(pixelWidth, pixelHeight)) {
        return nullptr;
    }
    auto bitmap = std::make_shared<display::Bitmap>(pixelWidth, pixelHeight);
    return render(frame, *bitmap) ? bitmap : nullptr;
}

// Draws with flags of its own, so the named layers count even while hidden and _visible is left
// alone. The set takes a place in _kept like any other.
std::vector<std::uint8_t> Movie::coverage(std::string_view name, int frame, int pixelWidth, int pixelHeight) const
{
    const auto layers = layersNamed(name);
    if (layers.empty() || !usableSize(pixelWidth, pixelHeight)) {
        return {};
    }
    Visibility alone(_names.size(), false);
    for (const auto index : layers) {
        alone[index] = true;
    }
    display::Bitmap drawn(pixelWidth, pixelHeight);
    if (!renderWith(alone, frame, drawn)) {
        return {};
    }
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
    const std::uint8_t* pixels = drawn.data();
    for (std::size_t index = 0; index < alpha.size(); ++index) {
        alpha[index] = pixels[index * kBytesPerPixel + 3];
    }
    return alpha;
}

// _kept runs from the most to the least recently used set. A hit moves to the front; a miss has
// the player read an edited copy of the document. The pointer belongs to _kept and ends when its
// set is dropped, so use it before asking for other sets. A failed read gives null and is not
// kept.
rlottie::Animation* Movie::animationFor(const Visibility& visible) const
{
    const auto found
        = std::find_if(_kept.begin(), _kept.end(), [&](const Kept& kept) { return kept.visible == visible; });
    if (found != _kept.end()) {
        _kept.splice(_kept.begin(), _kept, found);
        return _kept.front().animation.get();
    }
    Json edited = *_document;
    auto& layers = edited["layers"];
    for (std::size_t index = 0; index < visible.size(); ++index) {
        // Every flag is written, replacing whatever hd held. A key new to an ordered object goes
        // last, so "ty" keeps its place.
        layers[index]["hd"] = !visible[index];
    }
    auto animation = rlottie::Animation::loadFromData(edited.dump(), std::string(), std::string(), false);
    if (!animation) {
        return nullptr;
    }
    _kept.push_front({visible, std::move(animation)});
    // A thirteenth set drops the one unused for longest; the new set is at the front and cannot be
    // the one dropped.
    if (_kept.size() > kKeptLayerSets) {
        _kept.pop_back();
    }
    return _kept.front().animation.get();
}

bool Movie::renderWith(const Visibility& visible, int frame, display::Bitmap& into) const
{
    auto* animation = animationFor(visible);
    if (!animation) {
        return false;
    }
    const auto width = static_cast<std::size_t>(into.width());
    const auto height = static_cast<std::size_t>(into.height());
    std::vector<std::uint32_t> argb(width * height, 0);
    rlottie::Surface surface(argb.data(), width, height, width * sizeof(std::uint32_t));
    const int last = std::max(_frameCount - 1, 0);
    // The clamp comes before the cast, which would turn a negative frame into a huge unsigned one.
    // The final false stretches the drawing instead of keeping its proportions.
    animation->renderSync(static_cast<std::size_t>(std::clamp(frame, 0, last)), surface, false);
    // The player writes premultiplied 0xAARRGGBB words; bitmaps hold premultiplied RGBA bytes.
    std::uint8_t* out = into.data();
    for (const std::uint32_t pixel : argb) {
        // Shifts pick channels by value, whatever the machine's byte order: 0x80402010 is written
        // as 0x40, 0x20, 0x10, 0x80.
        out[0] = static_cast<std::uint8_t>((pixel >> kRedShift) & kByteMask);
        out[1] = static_cast<std::uint8_t>((pixel >> kGreenShift) & kByteMask);
        out[2] = static_cast<std::uint8_t>(pixel & kByteMask);
        out[3] = static_cast<std::uint8_t>((pixel >> kAlphaShift) & kByteMask);
        out += kBytesPerPixel;
    }
    return true;
}

// Names may repeat, so this gives every match in document order. An empty name finds the unnamed
// layers.
std::vector<std::size_t> Movie::layersNamed(std::string_view name) const
{
    std::vector<std::size_t> found;
    for (std::size_t index = 0; index < _names.size(); ++index) {
        if (_names[index] == name) {
            found.push_back(index);
        }
    }
    return found;
}

} // namespace quor
