#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::solitaire {

/// The records a step of the history can hold besides card moves, each a tuple on the wire.
/// fromTuple gives nothing for a tuple of the wrong length or types.

/// [move id, card id, amount]: show a score of that amount at that card.
struct GameAnimationModel {
    std::int32_t moveId = 0;
    std::string cardId;
    std::int32_t amount = 0;

    static std::optional<GameAnimationModel> fromTuple(const serial::Value& tuple);
    serial::Value toTuple() const;
};

/// [move id, deck index, piece index, card id]: a piece of a story deck earned with that card.
struct GameAchievementModel {
    std::int32_t moveId = 0;
    std::int32_t deck = 0;
    std::int32_t piece = 0;
    std::string cardId;

    static std::optional<GameAchievementModel> fromTuple(const serial::Value& tuple);
    serial::Value toTuple() const;
};

/// [move id, amount, multiplier]: a run cashed out.
struct GameModelCashOut {
    std::int32_t moveId = 0;
    std::int32_t amount = 0;
    std::int32_t multiplier = 0;

    /// Wraps to 32 bits as every coin sum does.
    std::int32_t total() const;
    static std::optional<GameModelCashOut> fromTuple(const serial::Value& tuple);
    serial::Value toTuple() const;
};

/// [move id, count after the step, player index]: a turn passed without a move.
struct GameModelCreepyCountdown {
    std::int32_t moveId = 0;
    std::int32_t num = 0;
    std::int32_t playerIndex = 0;

    static std::optional<GameModelCreepyCountdown> fromTuple(const serial::Value& tuple);
    serial::Value toTuple() const;
};

} // namespace quor::solitaire
