/*
 * Drives a table by steps: each step looks at the game's state, starts at most one follow-up
 * command itself, and hands that command a callback that runs the next step. The callback may fire
 * while the command is still starting, so steps can nest, and the bookkeeping in record and the
 * depth counter exist for that case. The same code raises the overlays around the game and pairs
 * quest progress rows with the quest popup that must wait for them. State is shared through the
 * table: its current command, popup id, next match and overlay containers.
 */
#include "solitaire/view/game/table/TableLoop.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/QuorImage.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Clock.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/DeckPuzzlePieceModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/game/overlay/TheirMovePopup.h"
#include "solitaire/view/game/overlay/YourMovePopup.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/game/ticker/AchievementItemProgress.h"
#include "solitaire/view/game/ticker/AchievementList.h"
#include "solitaire/view/gameover/GameOverPopup.h"
#include "solitaire/view/sound/GameSounds.h"
#include "solitaire/view/story/InviteableFriend.h"

namespace quor::solitaire {

namespace {
constexpr const char* NEXT_HEADER = "next_header";
constexpr const char* NEXT_BODY = "next_friendgame_body";
constexpr const char* WATCH = "watch";
constexpr const char* YOUR_TURN = "game_yourturn";
constexpr const char* YOUR_TURN_BACK = "game_yourturn_ol";
constexpr std::int32_t FIRST_BUTTON = 0;

// A match record names the opponent only through a profile; asking for a missing one would
// answer the user id instead.
bool namesTheOpponent(MatchModel& match)
{
    const auto theirId = match.getTheirUserId();
    if (!theirId) {
        return false;
    }
    const auto& profiles = match.playersProfiles().all();
    const auto found = profiles.find(*theirId);
    return found != profiles.end() && found->second && !found->second->prettyName.empty();
}
} // namespace

// Entry point of the loop and the callback of the commands it starts. With MAX_NESTED_STEPS at 8,
// calls made at depths 0 to 7 step at once, and a call arriving at depth 8 is queued, so the stack
// unwinds first.
void TableLoop::runCommands(bool firstTime)
{
    // A command that keeps finishing inside its own start (one that cannot bring the cursor to
    // the head) would otherwise step the loop until the stack runs out.
    if (_depth >= MAX_NESTED_STEPS) {
        core::DelayedCall::call(0, _table.bind([this, firstTime] { runCommands(firstTime); }));
        return;
    }
    // Counts the depth by scope, so every way out of step, including its early returns, gives the
    // level back.
    struct Nesting {
        int& depth;
        explicit Nesting(int& counter) : depth(++counter) { }
        ~Nesting() { --depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    } nesting(_depth);
    step(firstTime);
}

void TableLoop::step(bool firstTime)
{
    const auto game = _table.gameModel();
    if (!game) {
        return;
    }
    // A finished command may stay stored; only one that is still running blocks the step.
    if (_table._currentCommand && !_table._currentCommand->bDone) {
        return;
    }
    // An id of -1 means no popup is up. The next-game offer belongs to the state before this step,
    // so it goes before anything new is decided.
    if (_table.popupId >= 0) {
        SolitaireView::hidePopup(_table.popupId);
        _table.popupId = -1;
    }
    // Taken before anything starts, because a nested step may replace the current command; record
    // compares against it.
    const auto before = _table._currentCommand;
    // The order of these cases matters: a game behind the head is replayed before its end or the
    // turn is looked at, so those are judged on the latest state.
    if (_table.gameWasCompleted()) {
        showEndGamePopup();
    } else if (!game->onHead()) {
        record(before, startReplay());
    } else if (game->isCompleted() || game->isDone()) {
        endFinishedGame();
    } else if (!game->isMyTurn()) {
        record(before, SolitaireCommandsGame::waitForGameBlobUpdate(_table.self<TableCore>(), game, _table.bind([this] {
            runCommands(false);
        })));
        // The first step only waits; the offer of another game comes with later steps, when the
        // turn has passed while the table was open.
        if (!firstTime) {
            showGoToNextGamePopup();
        }
    } else if (firstTime) {
        // Even at the head the first step runs the replay command once. Later steps on the
        // player's own turn start nothing.
        record(before, startReplay());
    }
    // Asked again instead of using the local copy, since the steps above may have left the table
    // without a game.
    if (_table.gameModel()) {
        _table.updateTableUI();
    }
}

std::shared_ptr<AbstractGameCommand> TableLoop::startReplay()
{
    return SolitaireCommandsGame::updateToHead(_table.self<TableCore>(), _table.gameModel(),
        SolitaireModel::achievements(), SolitaireModel::achievementDefs(), SolitaireModel::currency(),
        _table.bind([this] { runCommands(false); }));
}

// Runs after the command has already started, so during that start the table still holds the old
// one. Example: a wait ends at once and its nested step stores a running replay; the outer call
// then keeps the replay and drops the finished wait.
void TableLoop::record(const std::shared_ptr<AbstractGameCommand>& before, std::shared_ptr<AbstractGameCommand> started)
{
    // A command that finished inside its own start has already stepped the loop; when that
    // nested step started a command of its own, that one is the command still running.
    if (_table._currentCommand != before && _table._currentCommand && !_table._currentCommand->bDone) {
        return;
    }
    _table._currentCommand = std::move(started);
}

// A solo game that ended without a win gets no popup: a new solo match is requested and onNewGame
// follows. Every other ending goes through the game over popup.
void TableLoop::endFinishedGame()
{
    const auto game = _table.gameModel();
    if (game->isMultiPlayer() || game->isWon()) {
        auto& match = game->matchModel();
        InviteableFriend::gameOverWith(match.getTheirUserId().value_or(""), match.id.value_or(""));
        showEndGamePopup();
        return;
    }
    SolitaireCommandsService::putNewMatchSinglePlayer(_table.bind([this] { _table.onNewGame.dispatch(); }));
}

void TableLoop::stopCurrentCommand()
{
    // Detached before stop is called, so code reached from stop finds no current command.
    auto command = std::move(_table._currentCommand);
    _table._currentCommand.reset();
    if (command) {
        command->stop();
    }
}

std::shared_ptr<MatchModel> TableLoop::findNextModel()
{
    const auto& matches = SolitaireModel::matches();
    if (!matches) {
        return nullptr;
    }
    for (const auto& match : matches->models) {
        if (!match || match->isSinglePlayer()) {
            continue;
        }
        // The search relies on the order of the list. Solo, own turn unnamed, own turn named gives
        // the third; other's turn, own turn named gives null.
        if (!match->isMyTurn()) {
            return nullptr;
        }
        if (namesTheOpponent(*match)) {
            return match;
        }
    }
    return nullptr;
}

void TableLoop::showGoToNextGamePopup()
{
    // Kept on the table because the button callback reads it later, when the popup is answered.
    _table.nextModel = findNextModel();
    if (!_table.nextModel) {
        return;
    }
    if (auto overlay = std::dynamic_pointer_cast<TheirMovePopup>(_table.theirMovePopup)) {
        overlay->showNudge(false);
    }
    const auto name = _table.nextModel->getTheirDisplayName();
    auto popup = std::make_shared<PopupModel>(common::Localization::getString(NEXT_HEADER),
        common::Localization::getStringAndSubstitute(NEXT_BODY, {serial::Value(name)}),
        std::vector<std::string>{common::Localization::getString(WATCH)},
        std::vector<PopupModel::Callback>{_table.bind([this] { onNextGameChosen(); })}, NEXT_GAME_DELAY_SECONDS);
    popup->bottomImage = common::AssetManager::getImage(YOUR_TURN_BACK);
    popup->mainImage = common::AssetManager::getImage(YOUR_TURN);
    popup->dismissable = true;
    popup->autoClose = FIRST_BUTTON;
    _table.popupId = SolitaireView::showPopup(popup);
}

void TableLoop::onNextGameChosen()
{
    const auto next = _table.nextModel;
    const auto& games = SolitaireModel::gameModels();
    if (!next || !games) {
        return;
    }
    // The current game is switched before the signal, so its listeners already find the new one.
    SolitaireModel::currentGameModel() = games->getGame(next);
    _table.onContinueToNextGame.dispatch();
}

void TableLoop::showEndGamePopup()
{
    const auto game = _table.gameModel();
    if (!game) {
        return;
    }
    // The win is set before the popup is created, because the popup reads isWon when it decides
    // whether to offer sharing.
    if (!game->isWon() && !game->isMeAQuitter()) {
        game->setWon(true);
        SolitaireCommandsService::postUberMatchData(game, {});
    }
    auto popup = create<GameOverPopup>();
    popup->onOkay.add(_table, [this] { _table.onCompleted.dispatch(); });
    _table.infoPopupContainer->addChild(popup);
}

// Both directions depend on the turn: showing needs the other player's turn and no overlay yet,
// hiding needs the player's own turn. A call that does not fit the turn changes nothing.
void TableLoop::toggleTheirMovePopup(bool show)
{
    const auto game = _table.gameModel();
    if (!game) {
        return;
    }
    if (show) {
        if (_table.theirMovePopup || game->isMyTurn()) {
            return;
        }
        auto showChat = _table.bind([this](bool showPanel) { _table.showChat({}, showPanel); });
        auto overlay
            = create<TheirMovePopup>(showChat, _table.nudgeEnable(), game->matchModel().getTheirUserId().value_or(""));
        _table.theirMovePopup = overlay;
        _table.infoPopupContainer->addChild(overlay);
        return;
    }
    if (_table.theirMovePopup && game->isMyTurn()) {
        // The field is emptied first, so the table no longer refers to the overlay while it is
        // being disposed.
        auto overlay = std::move(_table.theirMovePopup);
        _table.theirMovePopup.reset();
        if (auto parent = overlay->parent()) {
            parent->removeChild(overlay, true);
        } else {
            overlay->dispose();
        }
    }
}

void TableLoop::showYourMovePopup()
{
    if (!_table.yourMovePopupDisabledThisTimeAround()) {
        _table.infoPopupContainer->addChild(create<YourMovePopup>());
    }
    // The suppression lasts for one call: it is cleared whether or not the popup was shown.
    _table.setYourMovePopupDisabledThisTimeAround(false);
}

void TableLoop::maybeShowAchievements()
{
    const auto game = _table.gameModel();
    if (!game || !game->isMyTurn() || game->isFUX) {
        return;
    }
    const auto now = Clock::nowMs();
    auto& shownAt = TableCore::mAchievShownLastTime();
    // A negative time means not shown yet. With a delay of 30, a ticker shown at 10000 ms is
    // refused up to and including 40000 ms.
    if (shownAt >= 0 && (now - shownAt) / MS_PER_SECOND <= _table.achievementListSecondDelay) {
        return;
    }
    // Stamped before the delayed call, so the pause counts from the request and not from the
    // moment the ticker appears.
    shownAt = now;
    core::DelayedCall::call(TICKER_DELAY_SECONDS, _table.bind([this] {
        if (_table.tickerContainer2) {
            _table.tickerContainer2->addChild(create<AchievementList>());
        }
    }));
}

void TableLoop::onQuestProgress(const DeckPuzzlePieceModel& piece, double oldCompletion, double newCompletion)
{
    SolitaireView::setShowAchievementPopupAlternative(
        _table.bind([this](int deckIndex, int pieceIndex, std::function<void()> onComplete) {
            onQuestFinished(deckIndex, pieceIndex, std::move(onComplete));
        }));
    // A progress row counts as a showing too, which holds the ticker back for the same pause.
    TableCore::mAchievShownLastTime() = Clock::nowMs();
    if (_table.tickerContainer2) {
        for (const auto& child : _table.tickerContainer2->children()) {
            if (auto ticker = std::dynamic_pointer_cast<AchievementList>(child)) {
                ticker->endAllAnimations();
                // Ending the ticker disposes it, so the loop leaves the child list at once.
                break;
            }
        }
    }
    auto row = create<AchievementItemProgress>();
    row->setCompletion(oldCompletion, newCompletion);
    row->data = std::make_shared<DeckPuzzlePieceModel>(piece);
    _table.tickerContainer->addChild(row);
    // Counted and added to the container before the tween, whose callback may run inside the call:
    // the count then goes from 0 to 1 and back to 0 here.
    ++_rowsRunning;
    row->tweenProgressBar(_table.bind([this] { onProgressRowDone(); }));
    GameSounds::playSound(PROGRESS_SOUND);
}

void TableLoop::onQuestFinished(int deckIndex, int pieceIndex, std::function<void()> onComplete)
{
    _onQuestFinishedDeckIndex = deckIndex;
    _onQuestFinishedPieceIndex = pieceIndex;
    _onQuestFinishedOnComplete = std::move(onComplete);
    _onQuestFinishedToBeCalled = true;
    // A request that comes after its row has ended would otherwise wait for a later row.
    if (_rowsRunning == 0) {
        showStoredQuestPopup();
    }
}

void TableLoop::onProgressRowDone()
{
    if (_rowsRunning > 0) {
        --_rowsRunning;
    }
    // Removes the first progress row found, not a particular one, and stops because the list has
    // just changed.
    for (const auto& child : _table.tickerContainer->children()) {
        if (std::dynamic_pointer_cast<AchievementItemProgress>(child)) {
            _table.tickerContainer->removeChild(child, true);
            break;
        }
    }
    showStoredQuestPopup();
}

void TableLoop::showStoredQuestPopup()
{
    if (!_onQuestFinishedToBeCalled) {
        return;
    }
    // Cleared before the popup opens, so a call made from inside it cannot show the same request
    // twice.
    _onQuestFinishedToBeCalled = false;
    SolitaireView::showAchievementPopup(
        _onQuestFinishedDeckIndex, _onQuestFinishedPieceIndex, std::move(_onQuestFinishedOnComplete));
    // A moved-from function has an unspecified state, so it is emptied explicitly.
    _onQuestFinishedOnComplete = nullptr;
}

} // namespace quor::solitaire
