// The chat panel of a two-player game, slid down from under the table's top bar.

#include "core/logging/Log.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/chat/Chat.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

// A panel that is still sliding out remains in chatPopup, so a press during that time calls
// hideChat() again and does not open a second panel.
void TableControls::chat_onReleased()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    if (table->chatPopup) {
        hideChat();
    } else {
        showChat();
    }
}

void TableControls::showChat(ChatCreated onChatCreated, bool show)
{
    const auto table = this->table();
    if (!table || table->chatPopup) {
        return;
    }
    core::Log::analytic("ui-game", "chat");
    const auto game = table->gameModel();
    if (game->isMyTurn()) {
        // Chat lines arrive with the match list, which is not polled during one's own turn.
        SolitaireCommandsService::refreshMatchesCommand().setPaused(false);
    }
    auto panel = create<Chat>(game, table->chatDisplayHeight, bind([this] { hideChat(); }));
    // Stored before onChatCreated runs, so the callback already finds the panel on the table. With
    // show false the panel gets no parent or position here.
    table->chatPopup = panel;
    if (show) {
        // Starts one panel height above the container's origin: a height of 640 slides from y =
        // -640 to -10.
        panel->setY(-table->chatDisplayHeight);
        table->chatPopupContainer->addChild(panel);
        auto slide = Juggler::main().tween(panel, CHAT_SLIDE_SECONDS);
        animateY(*slide, panel, CHAT_OPEN_Y);
        slide->setDelay(CHAT_SLIDE_DELAY_SECONDS);
    }
    if (onChatCreated) {
        onChatCreated(panel);
    }
}

void TableControls::hideChat()
{
    const auto table = this->table();
    if (!table || !table->chatPopup) {
        return;
    }
    const auto panel = table->chatPopup;
    // The opening slide may still be running, and two tweens would both drive the panel's y.
    Juggler::main().removeTweens(*panel);
    auto slide = Juggler::main().tween(panel, CHAT_SLIDE_SECONDS);
    animateY(*slide, panel, -table->chatDisplayHeight + CHAT_OPEN_Y);
    // The turn is asked afresh, so a chat opened during one's own turn and closed after it leaves
    // the refresh running.
    if (table->gameModel()->isMyTurn()) {
        SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
    }
    std::weak_ptr<TableCore> weakTable = table;
    std::weak_ptr<display::DisplayObject> weakPanel = panel;
    slide->onComplete.addOnce([weakTable, weakPanel] {
        const auto alive = weakTable.lock();
        const auto closed = weakPanel.lock();
        if (!alive || !closed) {
            return;
        }
        closed->removeFromParent(true);
        // Only the panel closed here is cleared; a different one in its place stays.
        if (alive->chatPopup == closed) {
            alive->chatPopup.reset();
        }
    });
}

} // namespace quor::solitaire
