#include "common/ui/widgets/CoinValueButton.h"

namespace quor::common {

void CoinValueButton::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("header").skinnable("coinIcon").skinnable("bgImage");
}

void CoinValueButton::setText(const std::string& text)
{
    if (header) {
        header->setText(text);
    }
}

} // namespace quor::common
