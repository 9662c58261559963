/*
 * Takes a picture of what a player can see by walking two trees, the stage and then the native
 * overlay, into one flat list of widgets. Both walks put a parent before its children and later
 * siblings after earlier ones, so the list runs from bottom to top, and the search by name or text
 * depends on that when it goes through it backwards. Positions are measured in stage points, in
 * which hit tests are also made, and divided by the design scale for the caller. Nothing is kept
 * between calls.
 */
#include "app/robot/RobotLook.h"

#include "common/ui/AbstractViewableAsset.h"
#include "core/utils/AppUtil.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "engine/controls/TextInput.h"
#include "engine/controls/ToggleSwitch.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/host/EngineHost.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/overlay/OverlayText.h"
#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cxxabi.h>
#include <typeinfo>

namespace quor::app {
namespace {

/// The class's own name, without its namespaces.
std::string shortClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // Falls back to the raw type name if demangling fails; a name without "::" is returned whole.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

/// The text a player reads on a control, if it shows one.
std::string textOf(display::DisplayObject& object)
{
    // An object that is none of these three has an empty text, so a search can find it by its name
    // alone.
    if (auto* button = dynamic_cast<Button*>(&object))
        return button->label();
    if (auto* label = dynamic_cast<Label*>(&object))
        return label->text();
    if (auto* input = dynamic_cast<TextInput*>(&object))
        return input->text();
    return {};
}

// Tells whether the object itself handles touches, by its kind or by a listener of its own. A
// listener on a parent does not count, and whether a touch gets through is left to reaches.
bool takesTaps(display::DisplayObject& object)
{
    return dynamic_cast<Button*>(&object) != nullptr || dynamic_cast<ToggleSwitch*>(&object) != nullptr
        || dynamic_cast<TextInput*>(&object) != nullptr || object.hasEventListener(display::Event::Touch);
}

bool isWidget(display::DisplayObject& object)
{
    return !object.name().empty() || dynamic_cast<Button*>(&object) != nullptr
        || dynamic_cast<Label*>(&object) != nullptr || dynamic_cast<TextInput*>(&object) != nullptr
        || dynamic_cast<ToggleSwitch*>(&object) != nullptr
        || dynamic_cast<common::AbstractViewableAsset*>(&object) != nullptr;
}

/// Rounded to a tenth of a point, so that looks compare across runs.
double tidy(double value)
{
    // 12.34 becomes 123.4, rounds to 123 and comes back as 12.3.
    constexpr double Tenths = 10;
    return std::round(value * Tenths) / Tenths;
}
} // namespace

std::vector<RobotWidget> RobotLook::widgets() const
{
    std::vector<RobotWidget> found;
    // Starts at the stage's children, so the stage itself is never listed.
    if (auto stage = _host.stage())
        for (int i = 0; i < stage->numChildren(); ++i)
            collect(stage->getChildAt(i), found);
    if (const auto& overlay = _host.overlay())
        collectOverlay(overlay->root(), found);
    return found;
}

void RobotLook::collect(const std::shared_ptr<display::DisplayObject>& object, std::vector<RobotWidget>& out) const
{
    // A hidden object ends the walk here, and its children are not looked at.
    if (!object || !object->showing())
        return;
    auto stage = _host.stage();
    if (isWidget(*object)) {
        const auto bounds = object->getBounds(stage.get());
        // An object without any area is not listed, but its children are still visited below.
        if (!bounds.empty()) {
            RobotWidget widget;
            widget.name = object->name();
            widget.className = shortClassName(typeid(*object));
            widget.text = textOf(*object);
            const double scale = designScale();
            widget.x = tidy(bounds.x / scale);
            widget.y = tidy(bounds.y / scale);
            widget.width = tidy(bounds.width / scale);
            widget.height = tidy(bounds.height / scale);
            // The touch test takes the unrounded centre in stage points, not the rounded design
            // points stored in the widget.
            widget.tappable
                = takesTaps(*object) && reaches(*object, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
            out.push_back(std::move(widget));
        }
    }
    if (auto* container = dynamic_cast<display::DisplayObjectContainer*>(object.get()))
        for (int i = 0; i < container->numChildren(); ++i)
            collect(container->getChildAt(i), out);
}

// Takes stage points. The overlay lies above the stage, so anything it hits at this point keeps
// the touch from the object.
bool RobotLook::reaches(const display::DisplayObject& object, double x, double y) const
{
    if (const auto& overlay = _host.overlay(); overlay && overlay->hitTest(x, y))
        return false;
    auto stage = _host.stage();
    if (!object.touchable())
        return false;
    // One untouchable ancestor is enough to shut out the whole branch.
    for (auto up = object.parent(); up; up = up->parent())
        if (!up->touchable())
            return false;
    // The hit is often a part inside the control, such as the label of a button, so the search
    // climbs from it until it meets the object.
    for (auto hit = stage->hitTest({x, y}); hit; hit = hit->parent())
        if (hit.get() == &object)
            return true;
    return false;
}

void RobotLook::collectOverlay(const std::shared_ptr<OverlayItem>& item, std::vector<RobotWidget>& out) const
{
    if (!item || !item->visible() || item->alpha() <= 0)
        return;
    // The name stays empty for overlay items, so they can be found by their text alone.
    RobotWidget widget;
    const double scale = designScale();
    widget.x = tidy(item->globalX() / scale);
    widget.y = tidy(item->globalY() / scale);
    widget.width = tidy(item->width() / scale);
    widget.height = tidy(item->height() / scale);
    bool shown = false;
    if (auto* button = dynamic_cast<native::OverlayButton*>(item.get())) {
        widget.text = button->caption();
        shown = true;
    } else if (auto* field = dynamic_cast<native::OverlayTextField*>(item.get())) {
        // A passphrase is never read back.
        widget.text = field->secret() ? std::string() : field->text();
        shown = true;
    } else if (auto* text = dynamic_cast<OverlayText*>(item.get())) {
        // A text that merely labels a button or a field is not a widget of its own, nor is an
        // empty one.
        shown = !text->text().empty() && dynamic_cast<native::OverlayButton*>(item->parent().get()) == nullptr
            && dynamic_cast<native::OverlayTextField*>(item->parent().get()) == nullptr;
        widget.text = text->text();
    }
    if (shown || item->tappable()) {
        widget.className = shortClassName(typeid(*item));
        // The overlay needs no null check, since widgets starts this walk only when there is one.
        // The centre is scaled back to stage points for the hit test, and only a hit on this very
        // item counts.
        const auto& overlay = _host.overlay();
        widget.tappable
            = item->tappable() && overlay->hitTest(widget.centreX() * scale, widget.centreY() * scale) == item;
        out.push_back(std::move(widget));
    }
    // What lies inside a button or a field is part of it, so the walk stops here.
    if (dynamic_cast<native::OverlayButton*>(item.get()) || dynamic_cast<native::OverlayTextField*>(item.get()))
        return;
    for (const auto& child : item->children())
        collectOverlay(child, out);
}

std::optional<RobotWidget> RobotLook::find(const std::string& nameOrText) const
{
    // With two widgets reading "OK", a tappable one below and a dead one on top, the lower is
    // returned. The upper is remembered and serves only if no match takes taps; with no match at
    // all the result is empty.
    const auto all = widgets();
    std::optional<RobotWidget> visible;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->name != nameOrText && it->text != nameOrText)
            continue;
        if (it->tappable)
            return *it;
        if (!visible)
            visible = *it;
    }
    return visible;
}

double RobotLook::designScale()
{
    // Callers divide by this value, so it must be above zero: it is 1 before the application is
    // set up or when the scale is not positive.
    const double scale = core::AppUtil::isInitialized() ? core::AppUtil::scale() : 1;
    return scale > 0 ? scale : 1;
}

nlohmann::ordered_json RobotLook::toJson(const RobotWidget& widget)
{
    return {{"name", widget.name}, {"class", widget.className}, {"text", widget.text}, {"x", widget.x}, {"y", widget.y},
        {"width", widget.width}, {"height", widget.height}, {"tappable", widget.tappable}};
}

} // namespace quor::app
