#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

/// One outcome of the slot machine, file "slotmachine"; the id names the symbol the reels stop on.
class SlotMachineDef : public common::KeyedDef {
public:
    /// Percent.
    std::int32_t oddsFreeSpin = 0;
    std::int32_t oddsPayedSpin = 0;
    std::int32_t clubs = 0;
    std::int32_t diamonds = 0;
    std::int32_t hearts = 0;
    std::int32_t spades = 0;
    std::int32_t lives = 0;
    /// Above 0: the next spin is free.
    std::int32_t freeSpin = 0;
    /// Above 0: the win effect plays and the outcome pays.
    std::int32_t playVfx = 0;
    /// String key; its numbered places 1 to 5 take clubs, diamonds, hearts, spades and lives.
    std::string message;

    /// The outcome of a draw from 0 up to 100: the first, in order, at which the running sum of
    /// chances reaches the draw; null when the sum stays below it.
    static std::shared_ptr<SlotMachineDef> pick(
        const std::vector<std::shared_ptr<SlotMachineDef>>& outcomes, double draw, bool freeSpin);

    QUOR_FIELDS(SlotMachineDef, (common::KeyedDef),
        (oddsFreeSpin, oddsPayedSpin, clubs, diamonds, hearts, spades, lives, freeSpin, playVfx, message))
};

} // namespace quor::solitaire
