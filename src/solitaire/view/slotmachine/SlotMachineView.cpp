/*
 * Keeps the current slot-machine screen as a weak pointer, so registering a screen does not
 * prolong its life and instance() turns null once its owners release it.
 */
#include "solitaire/view/slotmachine/SlotMachineView.h"

namespace quor::solitaire {

namespace {
std::weak_ptr<SlotMachineView>& slot()
{
    static std::weak_ptr<SlotMachineView> view;
    return view;
}
} // namespace

std::shared_ptr<SlotMachineView> SlotMachineView::instance()
{
    return slot().lock();
}

void SlotMachineView::setInstance(const std::shared_ptr<SlotMachineView>& view)
{
    slot() = view;
}

} // namespace quor::solitaire
