#include "common/ui/widgets/BlueBadge.h"

#include <algorithm>

namespace quor::common {

void BlueBadge::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("label");
}

void BlueBadge::update(const std::string& text)
{
    if (label) {
        label->setText(text);
    }
    invalidate();
}

std::shared_ptr<display::DisplayObject> BlueBadge::hitTest(const display::Point& local)
{
    (void)local;
    return nullptr;
}

void BlueBadge::draw()
{
    QuorComponent::draw();
    if (!bg) {
        return;
    }
    const double textRight = label ? label->x() + label->width() + TEXT_PAD : 0;
    bg->setWidth(std::max(MIN_WIDTH, textRight));
    calculateSize();
}

} // namespace quor::common
