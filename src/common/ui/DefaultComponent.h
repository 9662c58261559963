#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>
#include <string_view>

namespace quor::common {

/// The placeholder component: a background picture and a label saying what it is, laid out by
/// its own record. A child slot of the component kind whose asset id is "default" becomes one.
class DefaultComponent : public QuorComponent {
public:
    static constexpr std::string_view TEXT = "DEFAULT COMPONENT";

    std::shared_ptr<QuorAtlasImage> bg;
    std::shared_ptr<QuorLabel> label;

    QUOR_FIELDS(DefaultComponent, (QuorComponent), (bg, label))

    void markFields(FieldMarks& marks) const override;

protected:
    void initialize() override;
};

} // namespace quor::common
