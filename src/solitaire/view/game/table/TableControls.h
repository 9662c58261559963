#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::core {
class DelayedCall;
}
namespace quor::common {
class QuorVFX;
}
namespace quor::display {
class DisplayObject;
}

namespace quor::solitaire {

class GameModel;
class TableCore;

/// The card table's heads-up wiring and controls: coins label, chat badge and panel, gem icons
/// and gem-mode effects, gem use, cash-out, score particles, options-menu entries, pass and quit,
/// input blocking, the hint button with its timer and prices, and the testers' auto-play.
/// TableCore owns one and forwards its public heads-up operations here; this object reaches the
/// table's widgets, its heads-up state (coins label, gem icons, current gem, chat panel, hint
/// timer, input flag) and its operations through the table's public surface and holds it
/// weakly, so every handler does nothing once the table or this object is gone.
class TableControls : public Object {
public:
    static constexpr double EDGE_PAD = 10;
    static constexpr double HINT_FADE_SECONDS = 0.5;
    static constexpr double GEM_EFFECT_FADE_SECONDS = 0.5;
    static constexpr double CHAT_SLIDE_SECONDS = 0.3;
    static constexpr double CHAT_SLIDE_DELAY_SECONDS = 0.1;
    static constexpr double CHAT_OPEN_Y = -10;
    static constexpr double BACK_DISABLED_ALPHA = 0.6;
    static constexpr std::int32_t CHEAT_STAGES = 3;
    static constexpr double CHEAT_TABLE_STEP_SECONDS = 0.65;
    static constexpr double CHEAT_IDLE_STEP_SECONDS = 0.7;
    static constexpr double CHEAT_DECK_STEP_SECONDS = 0.8;
    static constexpr std::int32_t SPADES_FLIP_COUNT = 1;
    static constexpr const char* CHEAT_LABEL = "cheat";
    static constexpr std::int32_t NO_GEM = -1;

    using ChatCreated = std::function<void(const std::shared_ptr<display::DisplayObject>&)>;

    explicit TableControls(std::weak_ptr<TableCore> table);

    /// The heads-up part of the table's initialisation: the testers' button, the input blocker's
    /// release, the chat button, the coins label, the gem icons, the listeners (wallet, chat
    /// lines, gem use, the table's cash-out end) and the hint timer. Runs once, after the table's
    /// widgets are its children.
    void initialize();
    /// The heads-up part of the table's layout, after the base has placed the widgets.
    void draw();

    void updateTableUI();
    void cashOut(std::int32_t amount, std::int32_t multiplier);
    /// The coin bar's cash-out has ended: hint timer and coins label come back.
    void onCashoutComplete();
    void scoreAnimation(const std::string& cardId, std::int32_t amount);

    std::vector<std::string> getCustomOptionsMenu() const;
    void onCustomOptionsMenu(std::int32_t index);

    void blockInput(bool value, bool disableBack = false);

    void pass_onReleased();
    void endGame_onReleased();
    /// The input blocker's release: off the player's turn, the next-game offer.
    void onOffTurnTap();

    void chat_onReleased();
    /// Opens the chat panel (only when none is open); with show false it is made but not slid in.
    void showChat(ChatCreated onChatCreated = {}, bool show = true);
    void hideChat();
    void updateChatBadge();
    void updateCoinsLabel();

    void onGemUsed(std::int32_t gemId);

    void startHintTimer();
    void stopHintTimer();
    /// The timer has fired: the button fades in when there is something to show.
    void showHintButton();
    /// Stops the timer and fades the button out.
    void hideHintButton();
    /// Stops the timer and hides the button at once.
    void hideHintButtonNow();
    /// After a card has arrived: the timer or the button follows what the search now knows.
    void recheckHint();
    void hintButton_onPress();
    /// A hint timer exists that has neither fired nor been disposed (it may be stopped).
    bool hintTimerRunning() const;

    void cheat_onPress();
    void cheatStep(const std::string& lastCardId);

protected:
    void onDispose() override;

private:
    std::shared_ptr<TableCore> table() const;
    void initializeButtons(TableCore& table);
    void addCoinsLabel(TableCore& table);
    void addGemIcons(TableCore& table);
    void listen(TableCore& table);
    void startGemMode(TableCore& table, GameModel& game);
    void endGemMode(TableCore& table);
    void hintGemModeCard(TableCore& table, GameModel& game, std::int32_t gemId);
    void fadeOutGemEffects(TableCore& table);
    void showNotYourTurnPopup();
    /// The table when it is the player's turn; otherwise the not-your-turn popup and null.
    std::shared_ptr<TableCore> tableOnMyTurn();
    void onQuitComplete();
    void spendOnHint(std::int32_t cost);
    void showHintInfoPopup(std::int32_t cost);
    void showNoMoneyPopup();
    void showGemHelpPopup(std::int32_t gemId);
    void showNoMovesPopup();
    void playMovableCardHint(TableCore& table);
    /// Restarts an effect over everything in the 2D interface, once it has loaded.
    static void playOnTop(const std::shared_ptr<common::QuorVFX>& vfx);
    bool cheatShouldEnd(TableCore& table) const;
    void cheatMoveCard(TableCore& table, GameModel& game, const std::string& lastCardId);
    void cheatUseGem(TableCore& table, GameModel& game, std::int32_t gemId);
    void cheatIdle(TableCore& table);
    void scheduleCheatStep(double seconds, const std::string& lastCardId);

    std::weak_ptr<TableCore> _table;
    std::shared_ptr<core::DelayedCall> _cheatDelay;
    std::vector<Connection> _connections;
};

} // namespace quor::solitaire
