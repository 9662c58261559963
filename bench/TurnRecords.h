#pragma once

#include <string>
#include <vector>

namespace quor::bench {

/// The game records of one seeded match after each of its turns, as the game writes them: each
/// a dozen moves longer than the one before, a few KB apiece.
std::vector<std::string> turnRecords(int turns);

/// The body of a turn upload as the game sends it: the record, the mover's state, the status and
/// the next player. The turn counts from 0.
std::string turnBody(const std::string& record, int turn, bool last, const std::string& next);

} // namespace quor::bench
