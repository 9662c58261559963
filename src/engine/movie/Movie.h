#pragma once

#include "engine/display/Bitmap.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rlottie {
class Animation;
}

namespace quor {

class Movie;

/// A movie read from its JSON text, or why it could not be read.
struct MovieLoad {
    std::shared_ptr<Movie> movie;
    std::string error;

    bool ok() const { return movie != nullptr; }
};

/// A vector movie (Lottie JSON): its frames drawn into bitmaps at any size, and its top-level
/// layers found by name, shown and hidden. Frames are counted from 0 here.
///
/// The player draws a layer unless the layer says "hd": true, so showing and hiding edits the JSON
/// and reads it again; each set of visible layers is read once and kept (a few sets at most), so
/// switching back and forth between sets costs nothing after the first time. The visibility is
/// this object's own: two clips that show different layers need two movies.
class Movie {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
    static constexpr int kMaxFrames = 100000;
    static constexpr std::size_t kMaxLayers = 1000;
    static constexpr int kMaxDepth = 128;
    static constexpr double kMaxFrameRate = 240;
    static constexpr std::size_t kKeptLayerSets = 12;

    static MovieLoad load(std::string_view json);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    int frameCount() const { return _frameCount; }
    double frameRate() const { return _frameRate; }
    double durationSeconds() const { return _frameCount / _frameRate; }
    /// The size the movie was drawn at, in points.
    int width() const { return _width; }
    int height() const { return _height; }

    /// The names ("nm") of the top-level layers, bottom first; unnamed layers give empty names.
    const std::vector<std::string>& layerNames() const { return _names; }
    bool hasLayer(std::string_view name) const;
    bool layerVisible(std::string_view name) const;
    /// Shows or hides every top-level layer of that name; false when there is none.
    bool setLayerVisible(std::string_view name, bool visible);
    /// Shows the layers of that name and hides all others; false, changing nothing, when there is none.
    bool showOnly(std::string_view name);

    /// Draws a frame, clamped to the movie's frames, stretched to fill the bitmap; what the bitmap
    /// held is replaced. False when the player could not draw it.
    bool render(int frame, display::Bitmap& into) const;
    std::shared_ptr<display::Bitmap> render(int frame, int pixelWidth, int pixelHeight) const;
    /// How much of each pixel the named layers alone cover (0 to 255), rows from the top, drawn
    /// stretched to the size given; empty when there is no such layer or the size is not usable.
    std::vector<std::uint8_t> coverage(std::string_view name, int frame, int pixelWidth, int pixelHeight) const;

    struct Parsed;
    explicit Movie(Parsed parsed);

private:
    using Visibility = std::vector<bool>;

    rlottie::Animation* animationFor(const Visibility& visible) const;
    bool renderWith(const Visibility& visible, int frame, display::Bitmap& into) const;
    std::vector<std::size_t> layersNamed(std::string_view name) const;

    std::unique_ptr<nlohmann::ordered_json> _document;
    std::vector<std::string> _names;
    Visibility _visible;
    int _frameCount;
    double _frameRate;
    int _width;
    int _height;

    struct Kept {
        Visibility visible;
        std::unique_ptr<rlottie::Animation> animation;
    };
    // Reading a set is only caching: the movie is still logically unchanged by a render.
    mutable std::list<Kept> _kept;
};

} // namespace quor
