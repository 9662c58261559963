#include "common/ui/widgets/CompletionBar.h"

namespace quor::common {

void CompletionBar::describeFields(serial::FieldTableBuilder<CompletionBar>& fields)
{
    fields.property("completion", &CompletionBar::completion, &CompletionBar::setCompletion).transient("completion");
}

void CompletionBar::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("fgImage").skinnable("bgImage");
}

void CompletionBar::setCompletion(double fraction)
{
    const double shown = fraction <= MIN_COMPLETION ? MIN_COMPLETION : fraction;
    if (fgImage) {
        fgImage->setScaleX(shown);
    }
    _completion = shown;
}

} // namespace quor::common
