#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>
#include <string>
#include <string_view>

namespace quor::common {

/// A count badge whose backing picture grows with its text. It never takes touches, so a tap
/// on it reaches what lies beneath.
class BlueBadge : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::BlueBadge";
    static constexpr double MIN_WIDTH = 20;
    /// Room after the text.
    static constexpr double TEXT_PAD = 10;

    std::shared_ptr<QuorAtlasImage> bg;
    std::shared_ptr<QuorLabel> label;

    QUOR_FIELDS(BlueBadge, (QuorComponent), (bg, label))

    void markFields(FieldMarks& marks) const override;

    void update(const std::string& text);
    std::shared_ptr<display::DisplayObject> hitTest(const display::Point& local) override;

protected:
    void draw() override;
};

} // namespace quor::common
