/*
 * Picks a slot machine outcome by adding up chances in list order.
 */
#include "solitaire/assets/defs/SlotMachineDef.h"

namespace quor::solitaire {

std::shared_ptr<SlotMachineDef> SlotMachineDef::pick(
    const std::vector<std::shared_ptr<SlotMachineDef>>& outcomes, double draw, bool freeSpin)
{
    double sum = 0;
    for (const auto& outcome : outcomes) {
        sum += freeSpin ? outcome->oddsFreeSpin : outcome->oddsPayedSpin;
        // Chances 50, 30 and 20 with a draw of 60: 50 falls short, 80 reaches it, so the second
        // wins.
        if (sum >= draw) {
            return outcome;
        }
    }
    return nullptr;
}

} // namespace quor::solitaire
