#pragma once

#include "engine/controls/Control.h"
#include "engine/runtime/Signal.h"

#include <memory>

namespace quor {
class Tween;
}
namespace quor::common {
class QuorButton;
class QuorLabel;
} // namespace quor::common
namespace quor::display {
class Quad;
class Sprite;
} // namespace quor::display

namespace quor::solitaire {

class GameModel;

/// The invisible full-screen layer that the card table lays over everything while it blocks
/// input, so that no card is touched during a replay. A tap on it while it is the other
/// player's turn blinks the screen faintly, asks the match poller for news at once and
/// dispatches onRelease; on the player's own turn a tap does nothing.
class InputBlocker : public Control {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.table::InputBlocker";
    static constexpr double BLINK_ALPHA = 0.1;
    static constexpr double BLINK_IN_SECONDS = 0.1;
    static constexpr double BLINK_OUT_SECONDS = 0.4;

    /// The game whose turn decides what a tap does; the table sets it.
    std::shared_ptr<GameModel> gameModel;
    /// A tap was made during the other player's turn.
    Signal<> onRelease;

    static void registerClass();

    /// The tap handler; the table's pass control calls it too when input is blocked.
    void button_onRelease();

    const std::shared_ptr<common::QuorButton>& button() const { return _button; }
    const std::shared_ptr<display::Sprite>& blinkLayer() const { return _blinkLayer; }
    bool isBlinking() const { return static_cast<bool>(_blink); }

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void startBlink();

    std::shared_ptr<common::QuorButton> _button;
    std::shared_ptr<display::Sprite> _blinkLayer;
    std::shared_ptr<display::Quad> _flash;
    std::shared_ptr<common::QuorLabel> _label;
    std::shared_ptr<Tween> _blink;
    Connection _tap;
};

} // namespace quor::solitaire
