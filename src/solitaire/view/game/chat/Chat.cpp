/*
 * Keeps the game, the height and the hide operation it is given; creation and sending end in a log
 * line, sendText by passing the stored game to the static sendChatText, which uses neither
 * argument.
 */
#include "solitaire/view/game/chat/Chat.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

Chat::Chat(std::shared_ptr<GameModel> gameModel, std::int32_t displayHeight, std::function<void()> hideFunction)
    : _gameModel(std::move(gameModel)), _displayHeight(displayHeight), _hideFunction(std::move(hideFunction))
{
}

void Chat::onCreate()
{
    Control::onCreate();
    core::Log::info("not built yet: Chat");
}

void Chat::sendChatText(const std::shared_ptr<GameModel>& gameModel, const std::string& text)
{
    (void)gameModel;
    (void)text;
    core::Log::info("not built yet: Chat.sendChatText");
}

void Chat::sendText(const std::string& text)
{
    sendChatText(_gameModel, text);
}

} // namespace quor::solitaire
