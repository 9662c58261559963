#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quor::solitaire {

class GameModel;

/// Which cash-outs this device has paid, kept in the profile's store "paidcashouts" so that a
/// cash-out step replayed again (after the app was killed at its popup, or when a received record
/// moves the cursor back) pays nobody twice, across restarts as well. A cash-out is known by the
/// player, the match, the game's deal and its move id: every solo game files under the same id,
/// and only its deal (start time and first layout) tells one from the next. The oldest entries
/// are dropped beyond MAX_ENTRIES.
class CashOutLedger {
public:
    static constexpr const char* STORE_NAME = "paidcashouts";
    static constexpr std::size_t MAX_ENTRIES = 512;

    CashOutLedger() = delete;

    /// The cash-out recorded at that move id of the game, for the signed-in player (or the guest).
    static std::string key(const GameModel& game, std::int32_t moveId);
    static bool isPaid(const std::string& key);
    /// Remembers the cash-out as paid, on the device before it returns; false (logged) when the
    /// store could not be written, in which case it is remembered for this run only.
    static bool markPaid(const std::string& key);
};

} // namespace quor::solitaire
