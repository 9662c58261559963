#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor::solitaire {

/// What each free-reward timer needs besides its state: its name in the log, its banner text, the
/// store tab that hands it out, its waits in seconds (read from the configuration's constants when
/// the table is built) and its reminder texts. Empty texts mean none.
struct FreeRewardRow {
    std::string type;
    std::string localNotif;
    std::string store;
    std::int32_t waitFirstSec = 0;
    std::int32_t waitSec = 0;
    std::int32_t randomSec = 0;
    std::string ticker;
    std::string title;
    std::string body;

    bool hasReminders() const { return !ticker.empty(); }
};

/// The rows in timer order, built on first use and kept for the run.
const std::vector<FreeRewardRow>& freeRewardTable();
/// The next use builds the rows again, as in a new run.
void forgetFreeRewardTable();
/// A configuration constant as a whole number; 0 when it is missing or not a number.
std::int32_t freeRewardConstant(const std::string& id);

} // namespace quor::solitaire
