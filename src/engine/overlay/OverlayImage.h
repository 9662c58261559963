#pragma once

#include "engine/overlay/OverlayItem.h"
#include "engine/overlay/OverlayRenderer.h"

#include <cstdint>
#include <vector>

namespace quor {

/// A picture given as RGBA pixels, stretched over the item's size (its pixel size in points when
/// no size was set). Decoding files is the caller's business.
class OverlayImage : public OverlayItem {
public:
    static constexpr int MaxSide = 4096;

    /// Rows from the top, four bytes a pixel, straight (not premultiplied) alpha. False, and
    /// nothing shown, when the size does not match the pixels or a side exceeds MaxSide.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    double width() const override;
    double height() const override;

    void draw(OverlayRenderer& renderer, const OverlayPlacement& at) override;

private:
    OverlayTexture _texture;
};

} // namespace quor
