#pragma once

#include <functional>
#include <memory>

namespace quor::solitaire {

/// The slot-machine screen, where a match that ended in a stalemate or a quit gives its free
/// spins. Only its free-spin count and its way out are known here; the screen itself comes later,
/// and until then instance() stays empty.
class SlotMachineView {
public:
    virtual ~SlotMachineView() = default;

    /// The screen while it exists.
    static std::shared_ptr<SlotMachineView> instance();
    static void setInstance(const std::shared_ptr<SlotMachineView>& view);

    /// add true gives one more free spin, false takes one away (never below 0); the spin buttons
    /// are relabelled when change is true.
    virtual void setIsFree(bool add, bool won = false, bool change = true) = 0;
    /// Called once, before the screen's own back signal, when the player leaves it by its back
    /// button or the back key.
    virtual void setBackCallBack(std::function<void()> callback) = 0;
};

} // namespace quor::solitaire
