#pragma once

#include <string>

namespace quor::solitaire {

/// The friends the player can invite, with the matches they play with the player. Not built
/// yet: today its operations only say so in the log.
class InviteableFriend {
public:
    InviteableFriend() = delete;

    /// Removes the match from that friend's list of current matches.
    static void gameOverWith(const std::string& userId, const std::string& matchId);
};

} // namespace quor::solitaire
