/*
 * Keeps one flag per owner and sets the engine's ignore-touches switch from all of them together.
 * Each change goes through apply(), which works the switch out afresh, so the order of holds and
 * releases does not matter.
 */
#include "solitaire/view/TouchBlock.h"

#include "engine/display/Engine2D.h"

#include <algorithm>

namespace quor::solitaire {

std::array<bool, TouchBlock::OWNERS>& TouchBlock::holds()
{
    static std::array<bool, OWNERS> state{};
    return state;
}

void TouchBlock::hold(TouchBlockOwner owner)
{
    // at() throws for an owner outside the array, so a new TouchBlockOwner value needs OWNERS
    // raised with it.
    holds().at(static_cast<std::size_t>(owner)) = true;
    apply();
}

void TouchBlock::release(TouchBlockOwner owner)
{
    holds().at(static_cast<std::size_t>(owner)) = false;
    apply();
}

bool TouchBlock::isHeldBy(TouchBlockOwner owner)
{
    return holds().at(static_cast<std::size_t>(owner));
}

bool TouchBlock::blocked()
{
    const auto& all = holds();
    return std::any_of(all.begin(), all.end(), [](bool held) { return held; });
}

void TouchBlock::reset()
{
    holds().fill(false);
    apply();
}

void TouchBlock::apply()
{
    if (const auto engine = display::Engine2D::current()) {
        engine->setIgnoreTouches(blocked());
    }
}

} // namespace quor::solitaire
