#pragma once

#include "common/ui/IQuorComponent.h"
#include "engine/controls/Label.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor::common {

class LabelDef;

/// A text in the style of a label record. Its text is drawn at device size (the record's size
/// times the interface scale) and shown at logical size: from its first arrival on the stage the
/// label is scaled by 1 / scale. Its width and height are logical points, whole ones; the width is
/// that of the drawn text, 0 until the text has been drawn. It takes its style in that first
/// arrival; until then it has no text format. In the desktop build it restyles on every change of
/// its record and is known to the layout editor's registry.
class QuorLabel : public Label, public IQuorComponent {
public:
    /// A null record reads as the default style.
    explicit QuorLabel(std::shared_ptr<LabelDef> record);

    std::shared_ptr<LabelDef> data;

    std::string id() const override;
    double width() const override;
    double height() const override;
    /// Stored in device units in the kit's label.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// The width, drawing the text first while it is still 0.
    double measureTextSize();
    /// 1 until the first arrival on the stage, then 1 / scale.
    double displayScale() const { return _displayScale; }

protected:
    void initialize() override;
    void onDispose() override;

private:
    void restyle();
    /// The kit label's own size in device units, set while its scale is 1 so that no rounding of
    /// the scale creeps into the box that the text is wrapped in.
    void setKitSize(std::optional<double> width, std::optional<double> height);

    double _displayScale = 1;
    Connection _recordChange;
    bool _registered = false;
};

} // namespace quor::common
