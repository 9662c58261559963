/*
 * Runs the turns, scores and recorded events of a game. The last entry of playeruparray decides
 * whose turn it is, and nextTurn appends to it while resetting what belongs to a single turn.
 * Entries are written under moveHead but read at myMoveIndex, so a cursor that lies behind
 * moveHead gets the score, multiplier and events of that earlier point. Points gather in a run
 * until addCashOut turns them into coins.
 */
#include "solitaire/model/GameModel.h"

#include "core/logging/Log.h"
#include "solitaire/model/DateTextReader.h"
#include "solitaire/model/GameModelHooks.h"

#include <algorithm>

namespace quor::solitaire {

bool GameModel::isMyTurn() const
{
    // An entry is the moveHead at which a turn began, then the player index. The list must not be
    // empty, as back() needs an element.
    return _blob.playeruparray.back()[1] == myPlayerIndex();
}

bool GameModel::isFirstTurn() const
{
    const auto cursor = myMoveIndex();
    return _blob.isFirstTurn[myPlayerIndex()] && cursor > 1 && cursor > turnStart() && isMyTurn();
}

void GameModel::nextTurn()
{
    if (!isMultiPlayer()) {
        return;
    }
    _blob.tableMovesRemaining = _blob.numMoves;
    _blob.deckFlipsRemaining = _blob.numMoves;
    const auto next = (_blob.playeruparray.back()[1] + 1) % NUM_PLAYERS;
    // Must come before the isMyTurn call below, which reads this new entry to name the player the
    // match waits for.
    _blob.playeruparray.push_back({_blob.moveHead, next});
    _blob.madeAMoveThisTurn = false;
    _blob.multiplierForTurn = 0;
    // A finished game asks for no approval, as there is no further turn to start.
    if (!isCompleted() && !isDone()) {
        _blob.awaitingApprovalToPlay = true;
    }
    resetTurnAchievements();
    if (gemActive()) {
        _blob.getGems().turnOffGem(getGem(), myPlayerIndex(), myMoveIndex());
    }
    warnedAboutNoMoves = false;
    warnedAboutNoMovesWithoutUsingGem = false;
    const auto nextPlayer = isMyTurn() ? MatchModel::getMyUserId() : _matchModel->getTheirUserId().value_or("");
    _matchModel->setNextTurnPlayers({nextPlayer});
    GameModelHooks::sortMatches();
}

void GameModel::resetTurnAchievements()
{
    // The lasting marks stay, and so does scoreThisRun: passing the turn does not by itself end a
    // run.
    _blob.plantsThisTurn.clear();
    _blob.retiresThisTurn.clear();
    _blob.numRetiresThisTurn = 0;
    _blob.scoreThisTurn = 0;
}

void GameModel::setWon(bool value)
{
    _blob.isWon[myPlayerIndex()] = value;
    // Done is final here. If player 0 wins first the status becomes STATUS_PLAYER_1_COMPLETE, and
    // a later win by player 1 makes it done. With neither flag set the status stays as it was, so
    // passing false does not by itself take back an earlier one.
    if (_blob.status != STATUS_DONE) {
        if (_blob.isWon[0] && _blob.isWon[1]) {
            _blob.status = STATUS_DONE;
        } else if (_blob.isWon[0]) {
            _blob.status = STATUS_PLAYER_1_COMPLETE;
        } else if (_blob.isWon[1]) {
            _blob.status = STATUS_PLAYER_2_COMPLETE;
        }
    }
    core::Log::analytic("model-game", std::string("setWon-") + (value ? "true" : "false"), _blob.gametype);
}

std::string GameModel::quitStatus(std::int32_t playerIndex) const
{
    return playerIndex == 0 ? STATUS_PLAYER_1_QUIT : STATUS_PLAYER_2_QUIT;
}

void GameModel::quit()
{
    GameModelHooks::gameOverWith(_matchModel->getTheirUserId().value_or(""), id());
    // The first quit names the player who left; quitting a game that already counts as quit closes
    // it for both.
    _blob.status = isQuit() ? STATUS_DONE : quitStatus(myPlayerIndex());
}

void GameModel::decline()
{
    setMyMoveIndex(_blob.moveHead);
    quit();
}

void GameModel::scoreIndividual(std::int32_t amount)
{
    auto& mine = _blob.playersscore[myPlayerIndex()];
    _blob.scoreThisRun = BlobValues::add(_blob.scoreThisRun, amount);
    mine = BlobValues::add(mine, amount);
    _blob.scoreThisTurn = BlobValues::add(_blob.scoreThisTurn, amount);
    // Scoring again on the same move overwrites the entry, so it holds the run's total and not the
    // step: a run of 10 plus 5 at move 7 stores 15 under 7.
    _blob.scoreThisRunThisMove[_blob.moveHead] = _blob.scoreThisRun;
}

void GameModel::resetIndividualScore()
{
    _blob.scoreThisRun = 0;
    _blob.playersscore[myPlayerIndex()] = 0;
    _blob.scoreThisTurn = 0;
    _blob.scoreThisRunThisMove[_blob.moveHead] = 0;
}

std::int32_t GameModel::getScoreThisMove() const
{
    const auto& runs = _blob.scoreThisRunThisMove;
    // Finds the first entry after the cursor, so the one before it is the latest at or before the
    // cursor. With 10 stored at move 2 and 25 at move 5, cursor 4 gives 10 and cursor 1 gives 0.
    auto after = runs.upper_bound(myMoveIndex());
    if (after == runs.begin()) {
        return 0;
    }
    --after;
    return after->first >= 0 ? after->second : 0;
}

std::int32_t GameModel::getMultiplier() const
{
    if (!isMultiPlayer()) {
        return 1;
    }
    const auto cursor = myMoveIndex();
    const auto& list = _blob.multipliers;
    // Searched from the newest back, so of two entries for the same move the later one wins. With
    // {3, 2} and {8, 4}, cursor 6 gives 2, cursor 8 gives 4 and cursor 1 falls through to 1.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if ((*entry)[0] <= cursor) {
            return (*entry)[1];
        }
    }
    return 1;
}

void GameModel::setMultiplier(std::int32_t value)
{
    if (isMultiPlayer()) {
        _blob.multipliers.push_back({_blob.moveHead, value});
    }
}

std::int32_t GameModel::getMultiplierThisTurn() const
{
    return isMultiPlayer() ? std::min(GameBlob::MULTIPLIER_MAX, _blob.multiplierForTurn) : 1;
}

std::int32_t GameModel::getMultiplierForNextTurnIfWePassNow() const
{
    // Passing can lower the multiplier but not raise it: 4 now and 2 earned this turn gives 2.
    return std::min(getMultiplier(), getMultiplierThisTurn());
}

void GameModel::addCashOut()
{
    if (_blob.scoreThisRun <= 0) {
        return;
    }
    const auto multiplier = getMultiplier();
    const GameModelCashOut cashOut{_blob.moveHead, _blob.scoreThisRun, multiplier};
    _blob.totalCoinsEarned = BlobValues::add(_blob.totalCoinsEarned, cashOut.total());
    _blob.getCashOuts().add(cashOut);
    _blob.scoreThisRun = 0;
    // The zero is stored only after this call, under the moveHead that holds by then, so the run
    // just cashed out stays readable at its own move.
    historyIncriment();
    _blob.scoreThisRunThisMove[_blob.moveHead] = 0;
}

void GameModel::addCreepyCountdown()
{
    // Ask before nextTurn, which clears this flag and would make the finished turn look as if no
    // move had been made.
    if (_blob.madeAMoveThisTurn) {
        return;
    }
    // Lowered before it is recorded, so going from 3 to 2 stores 2.
    _blob.creepyCountdownCount = BlobValues::add(_blob.creepyCountdownCount, -1);
    _blob.getCreepyCountdowns().add({_blob.moveHead, _blob.creepyCountdownCount, myPlayerIndex()});
    historyIncriment();
}

std::optional<GameModelCreepyCountdown> GameModel::getCreepyCountdown() const
{
    return _blob.getCreepyCountdowns().getCreepyCountdown(myMoveIndex());
}

void GameModel::addAnimation(const std::string& cardId, std::int32_t amount)
{
    // Unlike addAchievement, this does not call historyIncriment, so several animations can share
    // one move.
    _blob.getAnimations().add({_blob.moveHead, cardId, amount});
}

const std::vector<GameAnimationModel>& GameModel::getAnimations() const
{
    return _blob.getAnimations().getAnimations(myMoveIndex());
}

void GameModel::addAchievement(std::int32_t deckIndex, std::int32_t pieceIndex, const std::string& cardId)
{
    _blob.getAchievements(myPlayerIndex()).add({_blob.moveHead, deckIndex, pieceIndex, cardId});
    historyIncriment();
}

bool GameModel::hasAchievements() const
{
    return _blob.getAchievements(myPlayerIndex()).hasAchievement(myMoveIndex());
}

const std::vector<GameAchievementModel>& GameModel::getAchievements() const
{
    return _blob.getAchievements(myPlayerIndex()).getAchievements(myMoveIndex());
}

bool GameModel::hasAchievementsOtherPlayer() const
{
    return _blob.getAchievements(theirPlayerIndex()).hasAchievement(myMoveIndex());
}

const std::vector<GameAchievementModel>& GameModel::getAchievementsOtherPlayer() const
{
    return _blob.getAchievements(theirPlayerIndex()).getAchievements(myMoveIndex());
}

bool GameModel::isAchievecard(const std::string& cardId) const
{
    const auto& mine = _blob.getAchievements(myPlayerIndex());
    // The first of the two positions with an achievement decides, and only by its front entry: if
    // the current move has one for another card, the next move is not looked at.
    for (const auto cursor : {myMoveIndex(), myMoveIndex() + 1}) {
        if (mine.hasAchievement(cursor)) {
            return mine.getAchievements(cursor).front().cardId == cardId;
        }
    }
    return false;
}

std::optional<double> GameModel::getStartTime() const
{
    return readDateText(_blob.startTime);
}

} // namespace quor::solitaire
