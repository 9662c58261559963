#pragma once

#include "engine/serial/Value.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quor::solitaire {

/// One gem use: [gem id, player index, first move id, end move id] on the wire. The gem is on
/// from the first move id up to, not including, the end; an open use ends at OPEN_END.
struct GemUse {
    static constexpr std::int32_t OPEN_END = std::numeric_limits<std::int32_t>::max();

    std::int32_t gemId = 0;
    std::int32_t playerIndex = 0;
    std::int32_t start = 0;
    std::int32_t end = OPEN_END;

    bool covers(std::int32_t moveId) const { return start <= moveId && moveId < end; }
    static std::optional<GemUse> fromTuple(const serial::Value& tuple);
    serial::Value toTuple() const;
};

/// The gem uses of one game, in the order made, with each player's count and set of gems used.
/// Only the last use can be on: gems are used one at a time.
class GameGemsModel {
public:
    static constexpr std::int32_t MAX_GEMS_PER_GAME = 4;

    void turnOnGem(std::int32_t gemId, std::int32_t playerIndex, std::int32_t moveIdStart);
    /// Throws std::logic_error when no gem is on at the end, or the last use is of another gem or
    /// player.
    void turnOffGem(std::int32_t gemId, std::int32_t playerIndex, std::int32_t moveIdEnd);
    /// Diamonds needs another player's waste, so a solo game never allows it.
    bool canPlayerUseGem(
        std::int32_t turnStartIndex, std::int32_t playerIndex, std::int32_t gemId, bool isMultiplayer) const;
    bool isGemUsed(std::int32_t playerIndex, std::int32_t gemId) const;
    std::int32_t gemCount(std::int32_t playerIndex) const;
    /// 1 when the last use of the list, by anyone, began at or after the turn start and the player
    /// has any use; else 0.
    std::int32_t gemCountFrom(std::int32_t turnStartIndex, std::int32_t playerIndex) const;
    bool gemActive(std::int32_t moveId) const;
    /// Throws std::logic_error when no gem is on at the move id.
    std::int32_t getGem(std::int32_t moveId) const;

    serial::Value toArray() const;
    /// Adds the uses past those held. A held use that is still open takes the end of the same
    /// use received closed, so a use that reached this device while on can end here too.
    /// Throws serial::FieldError for a list that check() refuses.
    void parse(const serial::Value& list);
    static std::optional<std::string> check(const serial::Value& list);

    const std::vector<GemUse>& uses() const { return _uses; }

private:
    void count(const GemUse& use);

    std::vector<GemUse> _uses;
    std::array<std::int32_t, 2> _counts{};
    std::array<std::set<std::int32_t>, 2> _used;
};

} // namespace quor::solitaire
