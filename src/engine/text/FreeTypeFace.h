#pragma once

#include "engine/text/FontMaker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quor {

/// One glyph drawn into a cell of its own, with its place relative to the pen on the baseline.
struct RenderedGlyph {
    char32_t id = 0;
    int width = 0;
    int height = 0;
    /// Premultiplied RGBA, width * height * 4 bytes.
    std::vector<std::uint8_t> rgba;
    int left = 0;
    int top = 0;
    float advance = 0;
};

/// A face opened with FreeType at one pixel size. Owns the face and the bytes it reads from.
class FreeTypeFace {
public:
    /// Throws FontMakerError when FreeType cannot read the bytes or set the size.
    FreeTypeFace(std::vector<std::uint8_t> bytes, int pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    std::string familyName() const;
    float lineHeight() const;
    float ascender() const;
    /// The glyph drawn with the options' outline and shadow, or nothing when the face lacks it.
    std::optional<RenderedGlyph> render(char32_t codePoint, const FontMakerOptions& options) const;

private:
    struct Handle;
    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<Handle> _handle;
};

} // namespace quor
