/*
 * Keeps a tag's text, its label and its visibility in step.
 */
#include "solitaire/view/PictureTag.h"

namespace quor::solitaire {

void PictureTag::setText(const std::string& text)
{
    _text = text;
    if (_hideWhenEmpty) {
        setVisible(!text.empty());
    }
    if (label) {
        label->setText(text);
    }
}

void PictureTag::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("background").skinnable("label");
}

void PictureTag::onCreate()
{
    common::QuorComponent::onCreate();
    setTouchable(false);
}

void PictureTag::initialize()
{
    common::QuorComponent::initialize();
    // Applies the stored text again, because a setText() made while label was still null reached
    // only _text and the visibility.
    setText(_text);
}

} // namespace quor::solitaire
