#include "solitaire/view/newgame/LivesValueButton.h"

#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"

namespace quor::solitaire {

void LivesValueButton::registerClass()
{
    common::ComponentRegistry::add<LivesValueButton>(NAME);
}

void LivesValueButton::setText(const std::string& text)
{
    _text = text;
    if (label) {
        label->setText(text);
    }
}

void LivesValueButton::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("background").skinnable("label");
}

void LivesValueButton::onCreate()
{
    common::QuorComponent::onCreate();
    setTouchable(false);
}

void LivesValueButton::initialize()
{
    common::QuorComponent::initialize();
    setText(_text);
}

} // namespace quor::solitaire
