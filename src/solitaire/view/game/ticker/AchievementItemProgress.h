#pragma once

#include "engine/controls/Control.h"

#include <functional>
#include <memory>

namespace quor::solitaire {

class DeckPuzzlePieceModel;

/// The quest progress row: a piece of the story deck and its bar rising from the old completion
/// to the new one. Not built yet: today it draws nothing, says so in the log, and its bar
/// animation calls back at once.
class AchievementItemProgress : public Control {
public:
    static constexpr double LEAST_COMPLETION = 0.01;

    /// The deck piece shown.
    std::shared_ptr<const DeckPuzzlePieceModel> data;

    /// Both fractions, each at least LEAST_COMPLETION.
    void setCompletion(double oldCompletion, double newCompletion);
    void tweenProgressBar(std::function<void()> callback);
    double oldCompletion() const { return _oldCompletion; }
    double newCompletion() const { return _newCompletion; }

protected:
    void onCreate() override;

private:
    double _oldCompletion = LEAST_COMPLETION;
    double _newCompletion = LEAST_COMPLETION;
};

} // namespace quor::solitaire
