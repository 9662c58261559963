#pragma once

#include "engine/overlay/OverlayItem.h"

#include <cstdint>
#include <memory>

namespace quor {
class OverlayRect;
class OverlayText;
} // namespace quor

namespace quor::core {

/// The progress bar of the start-up splash, drawn in the overlay before the GPU interface exists:
/// a bar 150 points wide with its percentage beside it. The bar only ever grows, and redraws only
/// when the whole percentage does. The caller adds it to its parent.
class LoadingAnimSplash : public OverlayItem {
public:
    static constexpr double BarWidth = 150;
    static constexpr double BarHeight = 8;
    /// From the bar's left edge to the percentage text's.
    static constexpr double TextOffset = BarWidth + 5;

    /// Centred across the screen, its middle at startPos of the full height.
    explicit LoadingAnimSplash(double startPos = 0.5);

    /// Progress from 0 to 1.
    void update(double percent);

    int shownPercent() const { return _lastPercent; }
    double barWidth() const;
    const std::string& text() const;

protected:
    void onCreate() override;

private:
    double _startPos;
    std::int32_t _lastPercent = -1;
    std::shared_ptr<OverlayRect> _back;
    std::shared_ptr<OverlayRect> _front;
    std::shared_ptr<OverlayText> _text;
};

} // namespace quor::core
