#pragma once

#include "engine/overlay/Font.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/overlay/OverlayRenderer.h"
#include "engine/overlay/OverlayTextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quor {

enum class TextAlign { Left, Center, Right };

/// A text field: one or more lines in one font, size and colour, aligned in the item's width and,
/// when wrapping, broken to fit it. Without a width or a height set, the box is the text's own.
/// A font that cannot be read falls back to the default face; error() says why.
class OverlayText : public OverlayItem {
public:
    static constexpr double MinFontSize = 1;
    static constexpr double MaxFontSize = 256;

    OverlayText() = default;
    explicit OverlayText(std::string text, double fontSize = 12, std::uint32_t rgb = 0);

    void setText(std::string text);
    const std::string& text() const { return _text; }
    void setFont(std::string path);
    const std::string& fontPath() const { return _fontPath; }
    void setFontSize(double points);
    double fontSize() const { return _fontSize; }
    /// 0xRRGGBB.
    void setColour(std::uint32_t rgb);
    std::uint32_t colour() const { return _rgb; }
    void setAlign(TextAlign align);
    TextAlign align() const { return _align; }
    /// Breaks lines to the item's width.
    void setWrap(bool wrap);
    bool wrap() const { return _wrap; }

    /// The laid-out text's size in points.
    double textWidth() const;
    double textHeight() const;
    double width() const override;
    double height() const override;
    const std::optional<std::string>& error() const { return _error; }

    void draw(OverlayRenderer& renderer, const OverlayPlacement& at) override;

private:
    const OverlayTextLayout& layout() const;
    void relayout();
    void rasterise(const Font& font, double scale);

    std::string _text;
    std::string _fontPath = Font::defaultPath();
    double _fontSize = 12;
    std::uint32_t _rgb = 0;
    TextAlign _align = TextAlign::Left;
    bool _wrap = false;

    mutable std::shared_ptr<Font> _font;
    mutable std::optional<std::string> _error;
    mutable std::optional<OverlayTextLayout> _layout;
    mutable double _laidOutWidth = -1;
    OverlayTexture _texture;
    double _rasterScale = 0;
    double _rasterWidth = -1;
};

} // namespace quor
