#include "solitaire/view/game/table/InviteImage.h"

#include "common/ui/ComponentRegistry.h"
#include "engine/display/Sprite.h"

namespace quor::solitaire {

InviteImage::InviteImage() : imageContainer(std::make_shared<display::Sprite>())
{
}

void InviteImage::registerClass()
{
    common::ComponentRegistry::add<InviteImage>(NAME);
}

void InviteImage::markFields(common::FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.exposed("imageRotation");
}

void InviteImage::onCreate()
{
    QuorComponent::onCreate();
    // First, so that the framing slots added on stage are drawn over the picture's edges.
    addChild(imageContainer);
}

void InviteImage::draw()
{
    QuorComponent::draw();
    imageContainer->setRotation(imageRotation);
}

} // namespace quor::solitaire
