/*
 * Fills in a given or default button step by step, skipping each part that was not supplied, and
 * adds it to the parent last, when label and handler are set.
 */
#include "common/layout/ButtonHelper.h"

#include "common/assets/catalogue/Buttons.h"

namespace quor::common {

std::shared_ptr<QuorButton> ButtonHelper::createButton(display::DisplayObjectContainer* parent,
    const std::optional<std::string>& label, std::function<void()> onRelease, std::shared_ptr<QuorButton> button)
{
    if (!button) {
        button = Buttons::DEFAULT();
    }
    // Without a default button the result is null, so callers must check it.
    if (!button) {
        return nullptr;
    }
    if (label && !label->empty()) {
        button->setLabel(*label);
    }
    if (onRelease) {
        button->onRelease.add(std::move(onRelease));
    }
    if (parent != nullptr) {
        parent->addChild(button);
    }
    return button;
}

} // namespace quor::common
