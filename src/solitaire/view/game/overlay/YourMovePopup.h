#pragma once

#include "engine/controls/Control.h"

namespace quor::solitaire {

/// The full-screen overlay that tells the player the turn is theirs again; it removes itself.
/// Its pictures are not built yet: today it is an empty layer that says so in the log and goes
/// at once.
class YourMovePopup : public Control {
protected:
    void onCreate() override;
    void initialize() override;
};

} // namespace quor::solitaire
