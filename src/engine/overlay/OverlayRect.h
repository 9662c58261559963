#pragma once

#include "engine/overlay/OverlayItem.h"

#include <cstdint>

namespace quor {

/// A filled rectangle of one colour, optionally with rounded corners.
class OverlayRect : public OverlayItem {
public:
    OverlayRect() = default;
    OverlayRect(double width, double height, std::uint32_t rgb, double alpha = 1);

    /// 0xRRGGBB.
    void setColour(std::uint32_t rgb);
    std::uint32_t colour() const { return _rgb; }
    /// In points; clamped to half the shorter side when drawn.
    void setCornerRadius(double radius);
    double cornerRadius() const { return _radius; }

    void draw(OverlayRenderer& renderer, const OverlayPlacement& at) override;

private:
    std::uint32_t _rgb = 0xFFFFFF;
    double _radius = 0;
};

} // namespace quor
