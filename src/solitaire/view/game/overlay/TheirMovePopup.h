#pragma once

#include "engine/controls/Control.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// The full-screen overlay of the other player's turn on the card table: who is playing, the
/// chat, and a nudge. The table adds it to its overlay layer while it waits for the other
/// player and removes it when the turn comes back. Its pictures and buttons are not built
/// yet: today it is an empty layer that only says so in the log.
class TheirMovePopup : public Control {
public:
    /// The table's show-chat handler: (on chat created, show).
    using ShowChat = std::function<void(bool show)>;

    TheirMovePopup(ShowChat showChat, bool nudgeEnable, std::string theirUserId);

    /// Shows or hides the nudge and start-another-game buttons.
    void showNudge(bool show);
    bool nudgeShown() const { return _nudgeShown; }
    const std::string& theirUserId() const { return _theirUserId; }

protected:
    void onCreate() override;

private:
    ShowChat _showChat;
    bool _nudgeShown;
    std::string _theirUserId;
};

} // namespace quor::solitaire
