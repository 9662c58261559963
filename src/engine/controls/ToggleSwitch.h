#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/Label.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <optional>

namespace quor {

enum class TrackLayoutMode {
    /// One track skin behind the whole switch.
    Single,
    /// An on track left of the thumb and an off track right of it.
    OnOff,
};

/// An on/off switch: a track, a thumb that slides across it and two labels, the on label left of
/// the thumb and the off label right of it, both clipped to the track. A tap flips it, as does
/// dragging the thumb past the middle; the thumb slides there over SlideSeconds. onChange is sent
/// on every change of the selection, whether by touch or by setSelected.
class ToggleSwitch : public Control {
public:
    static constexpr double SlideSeconds = 0.15;

    Signal<> onChange;

    bool isSelected() const { return _selected; }
    void setSelected(bool selected, bool animate = false);

    void setOnTrackSkin(std::shared_ptr<display::DisplayObject> skin);
    void setOffTrackSkin(std::shared_ptr<display::DisplayObject> skin);
    void setThumb(std::shared_ptr<display::DisplayObject> thumb);
    const std::shared_ptr<display::DisplayObject>& thumb() const { return _thumb; }
    void setTrackLayoutMode(TrackLayoutMode mode);
    void setOnLabel(std::shared_ptr<Label> label);
    void setOffLabel(std::shared_ptr<Label> label);
    const std::shared_ptr<Label>& onLabel() const { return _onLabel; }
    const std::shared_ptr<Label>& offLabel() const { return _offLabel; }
    void setPaddingTop(double padding);
    void setLabelPadding(double left, double right);

    /// Where the thumb stands from 0 (off) to 1 (on); between while it slides.
    double thumbPosition() const { return _position; }

protected:
    void onCreate() override;
    void onDispose() override;
    void draw() override;

private:
    void replace(std::shared_ptr<display::DisplayObject>& slot, std::shared_ptr<display::DisplayObject> object,
        const std::shared_ptr<display::DisplayObjectContainer>& into);
    void handleTouch(display::Event& event);
    void slideTo(double position, bool animate);
    double travel() const;

    bool _selected = false;
    double _position = 0;
    TrackLayoutMode _mode = TrackLayoutMode::Single;
    std::shared_ptr<display::DisplayObject> _onTrack;
    std::shared_ptr<display::DisplayObject> _offTrack;
    std::shared_ptr<display::DisplayObject> _thumb;
    std::shared_ptr<Label> _onLabel;
    std::shared_ptr<Label> _offLabel;
    std::shared_ptr<display::Sprite> _tracks;
    std::shared_ptr<display::Sprite> _labels;
    double _paddingTop = 0;
    double _labelPaddingLeft = 0;
    double _labelPaddingRight = 0;
    std::optional<int> _touchId;
    double _touchStartX = 0;
    double _positionAtTouch = 0;
    bool _dragged = false;
};

} // namespace quor
