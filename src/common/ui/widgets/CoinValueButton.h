#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>
#include <string>
#include <string_view>

namespace quor::common {

/// A price tag: a backing picture, a coin icon and the price. It takes no touches of its own;
/// the owner puts it on or in something that does.
class CoinValueButton : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::CoinValueButton";

    std::shared_ptr<QuorLabel> header;
    std::shared_ptr<QuorAtlasImage> coinIcon;
    std::shared_ptr<QuorAtlasImage> bgImage;

    QUOR_FIELDS(CoinValueButton, (QuorComponent), (header, coinIcon, bgImage))

    void markFields(FieldMarks& marks) const override;

    void setText(const std::string& text);
};

} // namespace quor::common
