// The turn controls of the table: the options-menu entries, pass and quit, and what a tap
// does while it is the other player's turn.

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

namespace {

constexpr const char* OPTION_PASS = "pass";
constexpr const char* OPTION_QUIT = "quit";
constexpr const char* OPTION_NEW_GAME = "new_game";
// These are positions in the list that getCustomOptionsMenu returns, so reordering that list means
// changing onCustomOptionsMenu too.
constexpr std::int32_t FIRST_OPTION = 0;
constexpr std::int32_t SECOND_OPTION = 1;

} // namespace

// The two-player menu has pass at 0 and quit at 1; the others have a single entry at 0. Without a
// table the menu is empty.
std::vector<std::string> TableControls::getCustomOptionsMenu() const
{
    const auto table = this->table();
    if (!table) {
        return {};
    }
    const auto& game = *table->gameModel();
    if (game.isMultiPlayer()) {
        return {OPTION_PASS, OPTION_QUIT};
    }
    if (game.isFUX) {
        return {OPTION_QUIT};
    }
    return {OPTION_NEW_GAME};
}

// Index 0 means pass in a two-player game but quit or new game otherwise, so the game kind is
// checked along with the index. Index 1 in a solo game matches neither branch and is ignored.
void TableControls::onCustomOptionsMenu(std::int32_t index)
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    if (index == FIRST_OPTION && table->gameModel()->isMultiPlayer()) {
        pass_onReleased();
    } else if (index == FIRST_OPTION || (index == SECOND_OPTION && table->gameModel()->isMultiPlayer())) {
        // "new_game" takes the quit path as well: onQuitComplete asks for the next match once the
        // old game is done.
        endGame_onReleased();
    }
}

// Null means that the caller must stop, either because the table is gone or because it is the
// other player's turn; in the second case the popup has already been shown.
std::shared_ptr<TableCore> TableControls::tableOnMyTurn()
{
    const auto table = this->table();
    if (table && !table->gameModel()->isMyTurn()) {
        showNotYourTurnPopup();
        return nullptr;
    }
    return table;
}

void TableControls::pass_onReleased()
{
    const auto table = tableOnMyTurn();
    if (!table) {
        return;
    }
    if (table->bInputBlocked) {
        // The blocker acts only off-turn, so on the player's turn this changes nothing.
        table->inputBlocker->button_onRelease();
        return;
    }
    core::Log::analytic("ui-game", "passbutton");
    SolitaireCommandsGame::showTurnOver(table->gameModel(), table, true, bind([this] {
        // The table is looked up again because it may have gone while the turn-over step was
        // running.
        if (const auto alive = this->table()) {
            alive->runCommands();
        }
    }));
}

void TableControls::endGame_onReleased()
{
    const auto table = tableOnMyTurn();
    if (!table) {
        return;
    }
    core::Log::analytic("ui-game", "quitgamebutton");
    SolitaireCommandsGame::quitGame(table->gameModel(), table, bind([this] { onQuitComplete(); }));
}

void TableControls::onQuitComplete()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    const auto game = table->gameModel();
    // A game that is not done after the quit command is left as it is, with no signal sent.
    if (!game->isDone()) {
        return;
    }
    // These games only report the quit; other solo games go straight on to a new match.
    if (game->isMultiPlayer() || game->isFUX) {
        table->onGameQuit.dispatch();
        return;
    }
    // The individual score is reset before the new match is requested, and onNewGame waits for the
    // request's callback.
    game->resetIndividualScore();
    SolitaireCommandsService::putNewMatchSinglePlayer(bind([this] {
        if (const auto alive = this->table()) {
            alive->onNewGame.dispatch();
        }
    }));
}

void TableControls::showNotYourTurnPopup()
{
    const auto okay = common::Localization::getString("okay");
    SolitaireView::showPopup(std::make_shared<PopupModel>(common::Localization::getString("not_your_turn_wait"),
        common::Localization::getString("not_your_turn"), std::vector<std::string>{okay},
        std::vector<PopupModel::Callback>{PopupModel::Callback{}}));
}

// Does nothing on the player's own turn, so such a tap never opens the next-game popup.
void TableControls::onOffTurnTap()
{
    const auto table = this->table();
    if (table && !table->gameModel()->isMyTurn()) {
        table->showGoToNextGamePopup();
    }
}

} // namespace quor::solitaire
