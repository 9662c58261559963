#pragma once

#include "engine/serial/Value.h"

#include <cstdint>

namespace quor::solitaire {

class GameBlob;

/// Whether a received game record can be merged whole into the held one: every present key of
/// the right type and range, every tuple of its length, known cards and piles only, and card
/// histories that leave every pile whole. Throws serial::FieldError for what cannot be read and
/// std::logic_error ("bad pile length", "bad map") for cards that would break the pile index.
class GameRecordCheck {
public:
    /// Steps are numbered well below the 32-bit limit, so that closing one never wraps.
    static constexpr std::int32_t MAX_MOVE_ID = 1 << 30;
    /// No pile holds more than the whole deck.
    static constexpr std::int32_t MAX_POSITION = 52;

    static void check(const serial::Object& record, const GameBlob& held);

private:
    static void checkPlainKeys(const serial::Object& record);
    static void checkLists(const serial::Object& record);
    static void checkCards(const serial::Value& list, const GameBlob& held);
};

} // namespace quor::solitaire
