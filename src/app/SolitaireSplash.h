#pragma once

#include "engine/overlay/OverlayItem.h"

#include <memory>
#include <string>

namespace quor {
class OverlayImage;
class OverlayText;
} // namespace quor

namespace quor::core {
class LoadingAnimSplash;
}

namespace quor::app {

/// The start-up splash on the native overlay: the embedded splash picture over the whole logical
/// screen, a faint status line at its foot and, once loading has begun, the progress bar. While
/// it is up, every ERROR line logged replaces the status line.
class SolitaireSplash : public OverlayItem {
public:
    static constexpr double STATUS_ALPHA = 0.4;
    static constexpr double STATUS_FONT_SIZE = 10;
    static constexpr double STATUS_LEFT = 5;
    static constexpr double STATUS_BOTTOM_GAP = 2;
    static constexpr std::uint32_t STATUS_COLOUR = 0xFFFFFF;

    /// The logical screen in design points.
    void fit(double width, double height);
    void setStatus(const std::string& text);
    const std::string& status() const;
    /// Makes the bar at startPos of the height, once.
    void showProgress(double startPos);
    /// Null before showProgress.
    const std::shared_ptr<core::LoadingAnimSplash>& progress() const { return _progress; }
    void updateProgress(double fraction);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void placeStatus();

    std::shared_ptr<OverlayImage> _picture;
    std::shared_ptr<OverlayText> _status;
    std::shared_ptr<core::LoadingAnimSplash> _progress;
    double _startPos = 0;
};

} // namespace quor::app
