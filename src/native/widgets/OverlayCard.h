#pragma once

#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"

#include <memory>
#include <string>

namespace quor::native {

/// A device panel in the game's popup look, over a dimmed screen: a gold frame, a purple header
/// with the title and a cream body that the panel fills. The dim takes every tap, so nothing
/// under the panel can be touched while it is up.
class OverlayCard : public OverlayItem {
public:
    static constexpr double ScreenWidth = 320;

    OverlayCard(std::string title, double width, double bodyHeight);

    /// Where the content goes, in points from the body's top-left corner.
    const std::shared_ptr<OverlayRect>& body() const { return _body; }
    double bodyWidth() const { return _width - 2 * FrameInset; }

protected:
    void onCreate() override;

private:
    static constexpr double FrameInset = 3;

    std::string _title;
    double _width;
    double _bodyHeight;
    std::shared_ptr<OverlayRect> _body;
};

} // namespace quor::native
