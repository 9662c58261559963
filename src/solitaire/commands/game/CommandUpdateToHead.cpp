/*
 * Replays a game's recorded steps on the table one at a time and applies the turn rules once the
 * cursor is at the head. run() is the centre of the loop: a step starts its display, and a
 * callback or a delay leads through nextStep() back to run(). At the head, applyTurnRule() either
 * hands the flow on or lets the command complete. A shared slot names the one running command, and
 * run() does nothing for a command that is not in it. onCreate() takes the slot and blocks the
 * table's input; done() and stop() release them.
 */
#include "solitaire/commands/game/CommandUpdateToHead.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Random.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/game/IGameTable.h"
#include "solitaire/view/game/quest/AchievementTracker.h"

#include <string>
#include <utility>
#include <vector>

namespace quor::solitaire {

namespace {
constexpr double HALF = 0.5;
constexpr const char* ACCEPT_STYLE = "default_green";
constexpr const char* DECLINE_STYLE = "default_red";
constexpr const char* CHARACTER_1 = "invite_character_1";
constexpr const char* CHARACTER_2 = "invite_character_2";
constexpr const char* BACK_IMAGE_SUFFIX = "_ol";
constexpr const char* TWO_KINDS_ERROR
    = "More than one thing to do this turn, possible because we didn't call gameModel.historyIncriment?";
constexpr const char* ONE_ACHIEVEMENT_ERROR = "We should only have one achievement this turn";

// The pointer is weak, so the slot does not keep a command alive and reads as empty once that
// command is destroyed.
std::weak_ptr<CommandUpdateToHead>& singletonChecker()
{
    static std::weak_ptr<CommandUpdateToHead> running;
    return running;
}
} // namespace

CommandUpdateToHead::CommandUpdateToHead(
    std::weak_ptr<IGameTable> table, std::shared_ptr<GameModel> game, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _table(std::move(table)), _game(std::move(game))
{
}

bool CommandUpdateToHead::isRunning(const CommandUpdateToHead& command)
{
    return command.holdsSlot();
}

bool CommandUpdateToHead::holdsSlot() const
{
    return singletonChecker().lock().get() == this;
}

void CommandUpdateToHead::onCreate()
{
    if (const auto table = _table.lock()) {
        table->blockInput(true, true);
    }
    if (!singletonChecker().expired()) {
        core::Log::error("Running more than one UpdateToHeadCommand at one time");
    }
    // Taken before the base class goes on, since run() returns at once without the slot. A second
    // command replaces the first here even after the error above, and the first then stops at its
    // next run().
    singletonChecker() = self<CommandUpdateToHead>();
    AbstractGameCommand::onCreate();
}

void CommandUpdateToHead::run()
{
    const auto table = _table.lock();
    if (!holdsSlot() || !table) {
        return;
    }
    // Tested before any step is shown, so an invited player answers first and sees the replay only
    // after accepting.
    if (invitationPending()) {
        showAcceptPopup();
        return;
    }
    if (!_game->onHead()) {
        playStep(*table);
        return;
    }
    if (!applyTurnRule(*table)) {
        done();
    }
}

// Returns true when something else carries the flow on, either another command or a fresh run(),
// and false when run() should complete this command. The rules are tried in order and the first
// that returns ends the search, so a quit game is handled before a completed one.
bool CommandUpdateToHead::applyTurnRule(IGameTable& table)
{
    auto& game = *_game;
    if (game.isQuit()) {
        SolitaireCommandsGame::quitConfirm(_game, _table.lock(), keep(&CommandUpdateToHead::done));
        return true;
    }
    if (game.isFirstTurn()) {
        // Cleared before run() is called again; otherwise the same rule would match each time and
        // the calls would not end.
        game.setFirstTurnFalse();
        AchievementTracker::onFirstTurn();
        run();
        return true;
    }
    if (game.isMyTurn() && game.gameBlob().awaitingApprovalToPlay) {
        game.setMyStuckState(false);
        game.gameBlob().awaitingApprovalToPlay = false;
        table.showYourMovePopup();
        return false;
    }
    if (game.isCompleted() && !game.isWon()) {
        core::Log::analytic("ui-game", "won");
        // Setting this keeps the next round out of this branch, so the win is counted once and the
        // rule below takes over when the cursor is back at the head.
        game.setWon(true);
        AchievementTracker::onWin();
        // The run's cash-out, when it scored, is shown before the game-over rule is reached.
        game.addCashOut();
        game.historyIncriment();
        run();
        return true;
    }
    if (game.isCompleted()) {
        SolitaireCommandsGame::gameOverCommand(_game, _table.lock(), keep(&CommandUpdateToHead::done));
        return true;
    }
    if (!game.isMyTurn()) {
        return false;
    }
    if (table.isMovesUsedUp()) {
        // Not the completion: after a pass the replay goes on and shows what the pass recorded.
        SolitaireCommandsGame::showTurnOver(_game, _table.lock(), false, keep(&CommandUpdateToHead::run));
        return true;
    }
    // Both conditions are needed: with 3 cards left in the deck pile the player can still draw, so
    // the game is not stuck yet.
    if (table.isNoMoveAvailableAtAll() && game.getPileLength(game.getMyDeckPileId()) == 0) {
        SolitaireCommandsGame::noMoreMoves(_game, _table.lock(), keep(&CommandUpdateToHead::done));
        return true;
    }
    if (table.isTableInAutoCompleteState()) {
        // The recorded moves are shown by the next replay the table's loop starts.
        table.autoComplete();
    }
    return false;
}

bool CommandUpdateToHead::invitationPending() const
{
    const auto& game = *_game;
    return game.amIPlayer2() && !game.matchModelRef()->amIAPlayer() && !game.isQuit() && !game.isCompleted()
        && !game.isDone();
}

void CommandUpdateToHead::showAcceptPopup()
{
    using common::Localization;
    auto& view = *GameFlowView::installed();
    auto& match = _game->matchModel();
    const std::string character = Random::uniform() < HALF ? CHARACTER_1 : CHARACTER_2;
    const auto yes = Localization::getString("yes");
    const auto no = Localization::getString("no");
    auto popup = std::make_shared<PopupModel>(Localization::getString("game_newgame"),
        Localization::getStringAndSubstitute("popup_join_match", {match.getTheirDisplayName()}),
        std::vector<std::string>{yes, no},
        std::vector<PopupModel::Callback>{
            keep(&CommandUpdateToHead::acceptInvitation), keep(&CommandUpdateToHead::declineInvitation)});
    popup->bottomImage = view.image(character + BACK_IMAGE_SUFFIX);
    popup->mainImage = view.invitePicture(character, match.getTheirPic());
    // Same order as the labels and callbacks above: accept first, decline second.
    popup->buttons = {view.button(ACCEPT_STYLE, yes), view.button(DECLINE_STYLE, no)};
    view.showPopup(popup);
}

void CommandUpdateToHead::acceptInvitation()
{
    const auto game = _game;
    // The player state is posted only from the callback of the join, and run() only after that.
    // The lambda holds its own shared pointer to the game instead of reaching it through this
    // command.
    const auto next = keep(&CommandUpdateToHead::run);
    SolitaireCommandsService::putJoinMatch(
        game->id(), [game, next] { SolitaireCommandsService::postPlayerState(game, next); });
}

void CommandUpdateToHead::declineInvitation()
{
    SolitaireCommandsGame::declineGame(_game, _table.lock(), keep(&CommandUpdateToHead::done));
}

void CommandUpdateToHead::playStep(IGameTable& table)
{
    if (!checkOneKind()) {
        return;
    }
    // A step can finish while it is still being started. Calling run() at that point would find
    // the cursor unmoved and play the same step again, so nextStep() only notes the request in
    // _nextPending, and it is taken up below once advanceMove() has run.
    _startingStep = true;
    _nextPending = false;
    startKind(table);
    // Indicators show the state after the step while its cards are still on their way.
    _game->advanceMove();
    table.updateTableUI();
    _startingStep = false;
    if (std::exchange(_nextPending, false)) {
        run();
    }
}

bool CommandUpdateToHead::checkOneKind() const
{
    const auto& game = *_game;
    // The flags are added as 0 or 1: a step with both moves and a cash-out gives 2, and the replay
    // stops with the cursor still on that step.
    const int kinds = int(game.hasMoves()) + int(game.hasAchievements()) + int(game.hasAnimations())
        + int(game.hasCashOut()) + int(game.hasCreepyCountdown());
    if (kinds > 1) {
        core::Log::error(TWO_KINDS_ERROR);
        return false;
    }
    return true;
}

void CommandUpdateToHead::startKind(IGameTable& table)
{
    auto& game = *_game;
    if (game.hasMoves()) {
        startCardMoves(table);
    } else if (game.hasAnimations()) {
        startAnimations(table);
    } else if (game.hasAchievements()) {
        startMyAchievement();
    } else if (game.hasAchievementsOtherPlayer()) {
        startTheirAchievement();
    } else if (game.hasCashOut()) {
        SolitaireCommandsGame::cashOut(_game, _table.lock(), keep(&CommandUpdateToHead::nextStep));
    } else if (game.hasCreepyCountdown()) {
        table.setYourMovePopupDisabledThisTimeAround(true);
        SolitaireCommandsGame::creepyCountdown(_game, keep(&CommandUpdateToHead::nextStep));
    } else {
        // An empty step, such as the one a pass records, still goes through the delay so that the
        // replay carries on.
        nextStepAfter(EMPTY_STEP_SECONDS);
    }
}

void CommandUpdateToHead::startCardMoves(IGameTable& table)
{
    std::vector<std::string> shown;
    for (const auto& cardId : _game->getMoves()) {
        // Cards the table does not have are left out, so _moveCount covers only the cards that are
        // told to move.
        if (table.hasCard(cardId)) {
            shown.push_back(cardId);
        }
    }
    if (shown.empty()) {
        // Nothing to watch arrive: the step passes like an empty one.
        nextStepAfter(EMPTY_STEP_SECONDS);
        return;
    }
    // Counted in full first: a card already in place may report its arrival at once.
    _moveCount += std::int32_t(shown.size());
    const auto myWaste = _game->getMyWastePileId();
    const auto theirWaste = _game->getTheirWastePileId();
    for (const auto& cardId : shown) {
        const auto pile = _game->getCardPileId(cardId);
        table.toggleCardVisibility(cardId, pile != myWaste && pile != theirWaste);
        table.positionCard(cardId, true, keep(&CommandUpdateToHead::onCardArrived), false, CARD_MOVE_SECONDS);
    }
    table.sortCards();
}

void CommandUpdateToHead::onCardArrived()
{
    if (!holdsSlot()) {
        return;
    }
    // With three cards on their way the count runs 3, 2, 1, 0, and only the last arrival moves the
    // replay on. One arrival too many makes it negative, which is logged and starts no further
    // step.
    --_moveCount;
    if (_moveCount < 0) {
        core::Log::error("Bad Move Count");
        return;
    }
    if (_moveCount > 0) {
        return;
    }
    // Auto-completion goes on without the pause. This may happen while the step is still starting,
    // which nextStep() allows for.
    if (_game->autoCompleting) {
        nextStep();
        return;
    }
    nextStepAfter(AFTER_MOVES_SECONDS);
}

void CommandUpdateToHead::startAnimations(IGameTable& table)
{
    for (const auto& animation : _game->getAnimations()) {
        table.scoreAnimation(animation.cardId, animation.amount);
    }
    // The score animations report nothing back here; a fixed delay stands for their end, however
    // many were started.
    nextStepAfter(AFTER_ANIMATIONS_SECONDS);
}

bool CommandUpdateToHead::checkOneAchievement(std::size_t count) const
{
    // A list of 0 entries is refused just like one of 2, so the callers can use front() without a
    // test of their own.
    if (count != 1) {
        core::Log::error(ONE_ACHIEVEMENT_ERROR);
        return false;
    }
    return true;
}

void CommandUpdateToHead::startMyAchievement()
{
    const auto& list = _game->getAchievements();
    if (!checkOneAchievement(list.size())) {
        return;
    }
    SolitaireCommandsGame::achievementAchieved(
        _game, list.front().deck, list.front().piece, keep(&CommandUpdateToHead::afterAchievement));
}

void CommandUpdateToHead::startTheirAchievement()
{
    const auto& list = _game->getAchievementsOtherPlayer();
    if (!checkOneAchievement(list.size())) {
        return;
    }
    SolitaireCommandsGame::achievementAchievedOtherPlayer(
        _game, list.front().deck, list.front().piece, keep(&CommandUpdateToHead::afterAchievement));
}

void CommandUpdateToHead::afterAchievement()
{
    // The effects are toggled only while this command holds the slot. nextStep() needs no such
    // test, because run() makes it again.
    if (const auto table = _table.lock(); table && holdsSlot()) {
        table->toggleEffects();
    }
    nextStep();
}

void CommandUpdateToHead::nextStep()
{
    if (_startingStep) {
        _nextPending = true;
        return;
    }
    run();
}

void CommandUpdateToHead::nextStepAfter(double seconds)
{
    // A delay that ends after the slot has been lost still reaches run(), which then returns
    // without touching the table.
    core::DelayedCall::call(seconds, keep(&CommandUpdateToHead::nextStep));
}

void CommandUpdateToHead::done()
{
    if (!holdsSlot()) {
        core::Log::warn("UpdateToHeadCommand, singletonChecker shouldn't be null, error in flow");
        return;
    }
    // The slot and the input are released before the base class completes the command. A
    // completion callback that starts the next replay then finds the slot empty, and the input
    // block it sets is not lifted afterwards.
    singletonChecker().reset();
    if (const auto table = _table.lock()) {
        table->blockInput(false);
    }
    AbstractGameCommand::done();
}

void CommandUpdateToHead::stop()
{
    // The slot is cleared only if it is this command's own, so stopping an older command does not
    // end a newer one's replay. Unlike done(), this goes on to the base class even without the
    // slot.
    if (holdsSlot()) {
        singletonChecker().reset();
    }
    if (const auto table = _table.lock()) {
        table->blockInput(false);
    }
    AbstractGameCommand::stop();
}

} // namespace quor::solitaire
