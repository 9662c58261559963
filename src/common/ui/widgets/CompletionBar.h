#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"

#include <limits>
#include <memory>
#include <string_view>

namespace quor::common {

/// A progress bar: the fill picture is scaled across to the completion over its backing. A
/// completion too small to see is shown as a sliver; above 1 it is used as it is.
class CompletionBar : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::CompletionBar";
    static constexpr double MIN_COMPLETION = 0.04;

    std::shared_ptr<QuorAtlasImage> fgImage;
    std::shared_ptr<QuorAtlasImage> bgImage;

    QUOR_FIELDS(CompletionBar, (QuorComponent), (fgImage, bgImage))
    static void describeFields(serial::FieldTableBuilder<CompletionBar>& fields);

    void markFields(FieldMarks& marks) const override;

    void setCompletion(double fraction);
    /// The last value stored (raised to MIN_COMPLETION); NaN until one is set.
    double completion() const { return _completion; }

private:
    double _completion = std::numeric_limits<double>::quiet_NaN();
};

} // namespace quor::common
