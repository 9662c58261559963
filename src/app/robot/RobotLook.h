#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class EngineHost;
class OverlayItem;
namespace display {
class DisplayObject;
}
} // namespace quor

namespace quor::app {

/// One widget that a player can see, in design points.
struct RobotWidget {
    std::string name;
    std::string className;
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// It takes taps, and a touch at its centre reaches it.
    bool tappable = false;

    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
};

/// What the robot sees: the widgets drawn on the stage and on the native overlay above it, bottom
/// to top. A widget is a control of the kit (button, label, text field, toggle), a picture of the
/// configuration, or any named display object; the overlay's items count when they show text or
/// take taps.
class RobotLook {
public:
    explicit RobotLook(EngineHost& host) : _host(host) { }

    std::vector<RobotWidget> widgets() const;
    /// The topmost tappable widget whose name or text is this, else the topmost visible one.
    std::optional<RobotWidget> find(const std::string& nameOrText) const;

    static nlohmann::ordered_json toJson(const RobotWidget& widget);
    /// Stage points per design point: 1 on a phone, less where the logical screen is wider than
    /// the design (a tablet), since the application scales itself down to fit its 480 points.
    static double designScale();

private:
    void collect(const std::shared_ptr<display::DisplayObject>& object, std::vector<RobotWidget>& out) const;
    void collectOverlay(const std::shared_ptr<OverlayItem>& item, std::vector<RobotWidget>& out) const;
    bool reaches(const display::DisplayObject& object, double x, double y) const;

    EngineHost& _host;
};

} // namespace quor::app
