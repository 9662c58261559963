#include "solitaire/view/lowernav/RedBadge.h"

#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"

namespace quor::solitaire {

void RedBadge::registerClass()
{
    common::ComponentRegistry::add<RedBadge>(NAME);
}

void RedBadge::setText(const std::string& text)
{
    _text = text;
    // An empty pill reads as a broken badge: it stays away until there is a count to show.
    setVisible(!text.empty());
    if (label) {
        label->setText(text);
    }
}

void RedBadge::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("background").skinnable("label");
}

void RedBadge::onCreate()
{
    common::QuorComponent::onCreate();
    setTouchable(false);
}

void RedBadge::initialize()
{
    common::QuorComponent::initialize();
    setText(_text);
}

} // namespace quor::solitaire
