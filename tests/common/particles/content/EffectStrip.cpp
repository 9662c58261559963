/*
 * Collects the frames of an effect and writes them as one PNG, a column for each frame and a row
 * for each background. add() gathers frames, and save() has cut() find the one box that suits all
 * of them, so that the effect keeps its place from column to column.
 */
#include "EffectStrip.h"

#include <algorithm>
#include <cstdlib>

namespace quor::common {

namespace {

// The lowest byte is left out, so a pixel that is black in the upper three does not widen the cut.
constexpr std::uint32_t ColourMask = 0xFFFFFF00;
/// Around what the frames cover, in pixels, and the least a frame shows, so that a small effect
/// is seen against its surroundings.
constexpr int Margin = 24;
constexpr int LeastSide = 160;

} // namespace

std::optional<std::string> EffectStrip::folder()
{
    const char* value = std::getenv("QUOR_EFFECT_STRIPS");
    // An empty value counts as unset, like a missing one.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// Each call must bring the same number of backgrounds, since save() reads every row at every
// column. Rows are created as they are first needed.
void EffectStrip::add(const display::Bitmap& bare, std::vector<display::Bitmap> overBackgrounds)
{
    _bare.push_back(bare);
    for (std::size_t row = 0; row < overBackgrounds.size(); ++row) {
        if (_rows.size() <= row) {
            _rows.emplace_back();
        }
        _rows[row].push_back(std::move(overBackgrounds[row]));
    }
}

EffectStrip::Box EffectStrip::cut() const
{
    const int width = _bare.front().width();
    const int height = _bare.front().height();
    // The box starts empty at the centre, so frames that are all black still give a cut, and the
    // centre is always inside it. All frames are taken to be as large as the first.
    Box box{width / 2, height / 2, width / 2, height / 2};
    for (const auto& frame : _bare) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((frame.pixel(x, y) & ColourMask) != 0) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                        std::max(box.bottom, y + 1)};
                }
            }
        }
    }
    // Widens a span about its middle and clips it to the frame. For 300 to 340 of 640, half is the
    // larger of 20 + 24 and 80, giving 240 to 400.
    const auto grow = [](int low, int high, int limit) {
        const int middle = (low + high) / 2;
        const int half = std::max((high - low) / 2 + Margin, LeastSide / 2);
        return std::pair{std::max(0, middle - half), std::min(limit, middle + half)};
    };
    const auto [left, right] = grow(box.left, box.right, width);
    const auto [top, bottom] = grow(box.top, box.bottom, height);
    return {left, top, right, bottom};
}

std::optional<std::string> EffectStrip::save(const std::string& path) const
{
    if (_bare.empty()) {
        return "no frames";
    }
    const auto box = cut();
    const int columns = static_cast<int>(_bare.size());
    const int rows = static_cast<int>(_rows.size());
    // A wide effect is shown at a lower density rather than cut.
    const int step = (box.right - box.left) * columns / display::Bitmap::MaxSide + 1;
    const int frameWidth = (box.right - box.left) / step;
    const int frameHeight = (box.bottom - box.top) / step;
    display::Bitmap strip(frameWidth * columns, frameHeight * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto& frame = _rows[row][column];
            for (int y = 0; y < frameHeight; ++y) {
                for (int x = 0; x < frameWidth; ++x) {
                    strip.setPixel(column * frameWidth + x, row * frameHeight + y,
                        frame.pixel(box.left + x * step, box.top + y * step));
                }
            }
        }
    }
    return strip.savePng(path);
}

} // namespace quor::common
