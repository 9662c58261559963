#pragma once

#include "engine/display/Sprite.h"

#include <cstdint>
#include <optional>

namespace quor {

/// What about a control changed and must be drawn again. ALL stands for every flag.
namespace Invalidation {
constexpr std::uint32_t State = 1u << 0;
constexpr std::uint32_t Size = 1u << 1;
constexpr std::uint32_t Styles = 1u << 2;
constexpr std::uint32_t Data = 1u << 3;
constexpr std::uint32_t Scroll = 1u << 4;
constexpr std::uint32_t Selected = 1u << 5;
constexpr std::uint32_t All = State | Size | Styles | Data | Scroll | Selected;
} // namespace Invalidation

/// The base of the kit's controls. A control is initialised once, on its first arrival on the stage;
/// from then on invalidate() marks what changed and asks for a frame, and the control draws itself
/// while that frame is rendered, before it is painted: draw() runs once however often it was
/// invalidated in between. Invalidation of a control that never reached the stage waits for it.
///
/// Its size is the explicit one when set, else what draw() measured, never below the minimums.
/// width() and height() read the size times the scale, as for any display object.
class Control : public display::Sprite {
public:
    /// Sizes in design points that the kit uses for touch thresholds are multiplied by this. The view
    /// root sets it when its own scale changes.
    static double layoutScale();
    static void setLayoutScale(double scale);

    void invalidate(std::uint32_t flags = Invalidation::All);
    bool isInvalid(std::uint32_t flags = Invalidation::All) const { return (_invalid & flags) != 0; }
    /// Draws now when invalid and initialised; callers that measure a control before the frame use it.
    void validate();
    bool isInitialized() const { return _initialized; }
    /// Controls that are not enabled take no touches and show their disabled look.
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);

    double width() const override;
    double height() const override;
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setSize(double width, double height);
    /// The size without the scale.
    double actualWidth() const { return _actualWidth; }
    double actualHeight() const { return _actualHeight; }
    std::optional<double> explicitWidth() const { return _explicitWidth; }
    std::optional<double> explicitHeight() const { return _explicitHeight; }
    void clearExplicitSize();
    double minWidth() const { return _minWidth; }
    double minHeight() const { return _minHeight; }
    void setMinWidth(double width);
    void setMinHeight(double height);

    void render(display::Painter& painter) override;

    /// The count of draw() calls so far, for tests and diagnostics.
    int drawCount() const { return _drawCount; }

protected:
    void onCreate() override;
    /// Called once, on the first arrival on the stage, before the first draw.
    virtual void initialize() { }
    /// Called while flags are set; they are cleared when it returns.
    virtual void draw() { }
    /// The flags being drawn, for draw().
    std::uint32_t drawingFlags() const { return _drawing; }
    bool drawing(std::uint32_t flags) const { return (_drawing & flags) != 0; }
    /// Records what draw() measured; an explicit size still wins. Does not invalidate.
    /// Returns whether the actual size changed.
    bool setMeasuredSize(double width, double height);

private:
    void arrived();
    void updateActualSize();

    std::uint32_t _invalid = 0;
    std::uint32_t _drawing = 0;
    bool _initialized = false;
    bool _validating = false;
    bool _queuedForValidation = false;
    bool _enabled = true;
    int _drawCount = 0;
    std::optional<double> _explicitWidth;
    std::optional<double> _explicitHeight;
    double _measuredWidth = 0;
    double _measuredHeight = 0;
    double _minWidth = 0;
    double _minHeight = 0;
    double _actualWidth = 0;
    double _actualHeight = 0;
};

} // namespace quor
