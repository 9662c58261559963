/*
 * Marks the picture and the label as slots and, when there is a label, gives it the fixed text.
 */
#include "common/ui/DefaultComponent.h"

namespace quor::common {

void DefaultComponent::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("label");
}

void DefaultComponent::initialize()
{
    QuorComponent::initialize();
    if (label) {
        label->setText(std::string(TEXT));
    }
}

} // namespace quor::common
