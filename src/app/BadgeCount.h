#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::solitaire {
class MatchModel;
}

namespace quor::app {

/// The number on the application's icon when it goes to the background: the matches against
/// someone that wait for the player, by their turn or by unread chat lines.
class BadgeCount {
public:
    /// Counts matches that are not single-player, that have a game record on the server or are
    /// random matches, and that are the player's turn or hold unread chat.
    static std::int32_t count(const std::vector<std::shared_ptr<quor::solitaire::MatchModel>>& matches);
    /// Posts the count, sets the icon's badge and posts the push device id; with no matches at
    /// all it does nothing. No outcome is awaited.
    static void report();
};

} // namespace quor::app
