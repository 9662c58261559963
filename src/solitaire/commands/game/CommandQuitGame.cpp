/*
 * Asks the player to confirm, unless told to skip that, and then runs the fixed sequence in
 * quitSteps(). Quitting and declining differ only in the two virtual methods, one for the text and
 * one for the status change, so an edit to the shared sequence affects both commands.
 */
#include "solitaire/commands/game/CommandQuitGame.h"

#include "common/assets/Localization.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/commands/game/MatchEndUpload.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/game/quest/AchievementTracker.h"

#include <utility>

namespace quor::solitaire {

namespace {
constexpr const char* TWO_PLAYER_MESSAGE = "quit_confirm";
constexpr const char* SOLO_MESSAGE = "quit_confirm_singleplayer";
} // namespace

CommandQuitGame::CommandQuitGame(std::shared_ptr<GameModel> game, Callback onComplete, bool skipConfirm)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game)), _skipConfirm(skipConfirm)
{
}

void CommandQuitGame::run()
{
    if (_skipConfirm) {
        quitSteps();
        return;
    }
    using common::Localization;
    auto popup = std::make_shared<PopupModel>(std::string(), Localization::getString(confirmMessage()),
        std::vector<std::string>{Localization::getString("yes"), Localization::getString("no")},
        std::vector<PopupModel::Callback>{keep(&CommandQuitGame::quitSteps), keep(&CommandQuitGame::done)});
    popup->priority = PopupModel::POPUP_PRIORITY_HIGH;
    GameFlowView::installed()->showPopup(popup);
}

const char* CommandQuitGame::confirmMessage() const
{
    // A game with isFUX set gets the two-player text even when it is not a multiplayer game; the
    // declining override does not look at that flag.
    return _game->isMultiPlayer() || _game->isFUX ? TWO_PLAYER_MESSAGE : SOLO_MESSAGE;
}

void CommandQuitGame::leave()
{
    _game->quit();
}

void CommandQuitGame::quitSteps()
{
    // The step is closed and passed by the cursor before leave() changes the status, and the
    // upload comes last so that it starts from the final state.
    _game->historyIncriment();
    _game->advanceMove();
    leave();
    _game->nextTurn();
    AchievementTracker::onLose();
    MatchEndUpload::matchThenProgress(_game, keep(&CommandQuitGame::done));
}

const char* CommandDeclineGame::confirmMessage() const
{
    return _game->isMultiPlayer() ? TWO_PLAYER_MESSAGE : SOLO_MESSAGE;
}

void CommandDeclineGame::leave()
{
    _game->decline();
}

} // namespace quor::solitaire
