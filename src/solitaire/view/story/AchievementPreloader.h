#pragma once

namespace quor::solitaire {

/// Loads the current story deck's pictures ahead of their first showing. Not built yet: today
/// it only says so in the log.
class AchievementPreloader {
public:
    AchievementPreloader() = delete;

    static void preloadCurrentDeck();
};

} // namespace quor::solitaire
