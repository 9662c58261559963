#pragma once

#include "engine/controls/Control.h"

namespace quor::solitaire {

/// The quest ticker: the current story deck's open quests, shown for a while over the card
/// table. Not built yet: today it is an empty layer that says so in the log.
class AchievementList : public Control {
public:
    /// Ends its animations at once and removes it.
    void endAllAnimations();

protected:
    void onCreate() override;
};

} // namespace quor::solitaire
