#pragma once

#include "engine/controls/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;

/// The chat panel of a two-player game: the match's lines, a text field and a send button, made
/// by the card table when its chat button is pressed and slid down over the table's top. The
/// hide operation, when given, closes the panel; it runs after a send too.
/// The panel itself is not built yet: it shows nothing and sends nothing.
class Chat : public Control {
public:
    /// The longest line sent, in 16-bit text units.
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;
    static constexpr double HIDE_AFTER_SEND_SECONDS = 0.9;

    Chat(std::shared_ptr<GameModel> gameModel, std::int32_t displayHeight, std::function<void()> hideFunction);

    /// Sends one line of the local player in that game; other screens use it too.
    static void sendChatText(const std::shared_ptr<GameModel>& gameModel, const std::string& text);
    /// Sends the text, then closes the panel a moment later when it has a hide operation.
    void sendText(const std::string& text);

    std::int32_t displayHeight() const { return _displayHeight; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

protected:
    void onCreate() override;

private:
    std::shared_ptr<GameModel> _gameModel;
    std::int32_t _displayHeight = 0;
    std::function<void()> _hideFunction;
};

} // namespace quor::solitaire
