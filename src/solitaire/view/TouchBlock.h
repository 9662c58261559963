#pragma once

#include <array>
#include <cstddef>

namespace quor::solitaire {

/// Who may switch the 2D engine's touches off. Each owner holds at most one block.
enum class TouchBlockOwner { BusyOverlay, ForcedUpdate, Cutscene };

/// The one switch through which the interface ignores touches. Every owner holds its own block,
/// and the engine takes touches again only when no owner holds one, so that the busy overlay
/// ending cannot let touches through under a forced update or a cutscene. Holding twice is one
/// hold; releasing what is not held does nothing. The engine alive at each change is switched
/// (Engine2D::current()); with none, only the state is kept and the next change applies it.
class TouchBlock {
public:
    static void hold(TouchBlockOwner owner);
    static void release(TouchBlockOwner owner);
    static bool isHeldBy(TouchBlockOwner owner);
    /// True while any owner holds a block.
    static bool blocked();
    /// Releases every hold, for a new run of the interface.
    static void reset();

private:
    static constexpr std::size_t OWNERS = 3;
    static std::array<bool, OWNERS>& holds();
    static void apply();
};

} // namespace quor::solitaire
