/*
 * Passes the table's operations on to the parts it holds: the loop for commands and popups, the
 * layout for card places, the controls for buttons and input, the drag for touches, and the move
 * rules and move search for play. The rules and the search deal in card ids, so views are reduced
 * to ids on the way in and cardView turns ids back into views on the way out. Searches that go
 * through syncSearchResults also refresh movableCard and _usableGem, which the table shares with
 * its other code.
 */
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/MoveSearch.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/game/table/TableDrag.h"
#include "solitaire/view/game/table/TableLayout.h"
#include "solitaire/view/game/table/TableLoop.h"

// The table's public operations that its collaborators carry out.

namespace quor::solitaire {

// Does nothing until _loop is set; a request made before that is dropped, not queued.
void TableCore::runCommands(bool firstTime)
{
    if (_loop) {
        _loop->runCommands(firstTime);
    }
}

void TableCore::stopCurrentCommand()
{
    if (_loop) {
        _loop->stopCurrentCommand();
    }
}

void TableCore::positionCard(Card& card, bool animate, Callback onAnimComplete, bool droppedCard, double animTime,
    double delay, std::optional<Ease> ease)
{
    _layout->positionCard(card, animate, std::move(onAnimComplete), droppedCard, animTime, delay, ease);
}

// An id without a view ends the call, and onArrived is then never run. There is no ease parameter,
// so a caller that needs its own curve must use the Card overload.
void TableCore::positionCard(
    const std::string& cardId, bool animate, Callback onArrived, bool droppedCard, double animTime, double delay)
{
    if (auto card = cardView(cardId)) {
        positionCard(*card, animate, std::move(onArrived), droppedCard, animTime, delay);
    }
}

void TableCore::sortCards()
{
    _layout->sortCards();
}
// Needs a live _loop, as do the popup, achievement and quest calls below; only runCommands and
// stopCurrentCommand accept a table without one.
void TableCore::showGoToNextGamePopup()
{
    _loop->showGoToNextGamePopup();
}
void TableCore::showEndGamePopup()
{
    _loop->showEndGamePopup();
}
void TableCore::toggleTheirMovePopup(bool show)
{
    _loop->toggleTheirMovePopup(show);
}
void TableCore::showYourMovePopup()
{
    _loop->showYourMovePopup();
}
void TableCore::maybeShowAchievements()
{
    _loop->maybeShowAchievements();
}

void TableCore::onQuestProgress(const DeckPuzzlePieceModel& piece, double oldCompletion, double newCompletion)
{
    _loop->onQuestProgress(piece, oldCompletion, newCompletion);
}

void TableCore::onQuestFinished(int deckIndex, int pieceIndex, std::function<void()> onComplete)
{
    _loop->onQuestFinished(deckIndex, pieceIndex, std::move(onComplete));
}

// The result depends on the pile's current length as well as on position, because a long pile is
// squeezed to fit the screen. Adding a card can therefore move the cards already there.
double TableCore::tableauPosition(double slotY, const std::string& pileId, std::int32_t position) const
{
    return _layout->tableauPosition(slotY, pileId, position);
}

std::int32_t TableCore::getNumberOfCardsBeforeSquishing() const
{
    return _layout->getNumberOfCardsBeforeSquishing();
}

// Needs both the controls and a game model; with either one absent the refresh is skipped.
void TableCore::updateTableUI()
{
    if (_controls && _gameModel) {
        _controls->updateTableUI();
    }
}

void TableCore::cashOut(std::int32_t amount, std::int32_t multiplier)
{
    _controls->cashOut(amount, multiplier);
}

void TableCore::scoreAnimation(const std::string& cardId, std::int32_t amount)
{
    _controls->scoreAnimation(cardId, amount);
}

// Without controls the menu is empty and onCustomOptionsMenu ignores its index, so the pair agree
// on a table that has none.
std::vector<std::string> TableCore::getCustomOptionsMenu()
{
    return _controls ? _controls->getCustomOptionsMenu() : std::vector<std::string>{};
}

void TableCore::onCustomOptionsMenu(std::int32_t index)
{
    if (_controls) {
        _controls->onCustomOptionsMenu(index);
    }
}

void TableCore::blockInput(bool value, bool disableBack)
{
    _controls->blockInput(value, disableBack);
}
void TableCore::hideHintButton()
{
    _controls->hideHintButton();
}
void TableCore::startHintTimer()
{
    _controls->startHintTimer();
}
void TableCore::stopHintTimer()
{
    _controls->stopHintTimer();
}
void TableCore::endGame_onReleased()
{
    _controls->endGame_onReleased();
}

void TableCore::showChat(std::function<void(const std::shared_ptr<display::DisplayObject>&)> onChatCreated, bool show)
{
    _controls->showChat(std::move(onChatCreated), show);
}

// The turn check and the choice of finger happen in TableDrag, so the caller need not test them
// first.
void TableCore::card_touchHandler(Card& card, display::TouchEvent& event)
{
    _drag->card_touchHandler(card, event);
}
void TableCore::onCardStartDrag(Card& card, const display::Point& point)
{
    _drag->onCardStartDrag(card, point);
}
void TableCore::dragTo(const display::Point& point, Card& card)
{
    _drag->dragTo(point, card);
}
void TableCore::onCardStopDrag(Card& card)
{
    _drag->onCardStopDrag(card);
}
void TableCore::onDropFailed(const std::string& pileId)
{
    _drag->onDropFailed(pileId);
}
// True means the move rules took the drop. On false the drag has already sent any dragged cards
// back, so the caller has nothing to restore.
bool TableCore::dropCard(Card& card, bool skipHitTest)
{
    return _drag->dropCard(card, skipHitTest);
}
// Belongs after a drop that returned true, once per move, since each call counts another table
// move.
void TableCore::commitTouchMove()
{
    _drag->commitTouchMove();
}

// The rules get only the id; a hit test comes back to TableDrag's hitsCard or hitsSlot, which look
// the views up again. Pass skipHitTest as true for a move with no drop point, such as a double
// tap.
bool TableCore::tryFoundationDrop(Card& card, bool skipHitTest)
{
    return _moveRules->tryFoundationDrop(card.cardId(), skipHitTest);
}

bool TableCore::tryTableauDrop(Card& card, bool skipHitTest)
{
    return _moveRules->tryTableauDrop(card.cardId(), skipHitTest);
}

std::optional<std::string> TableCore::foundationCheck(Card& card, bool skipHitTest)
{
    return _moveRules->foundationCheck(card.cardId(), skipHitTest);
}

std::optional<std::string> TableCore::tableauCheck(Card& card, bool skipHitTest)
{
    return _moveRules->tableauCheck(card.cardId(), skipHitTest);
}

// Revealing and announcing are two steps: events are raised only when autoReveal returns a result,
// so a pile with nothing to reveal raises none.
void TableCore::autoReveal(const std::string& pileId)
{
    if (const auto revealed = _moveRules->autoReveal(pileId)) {
        _moveRules->raiseRevealEvents(*revealed);
    }
}

bool TableCore::tryCardFlip(Card& card)
{
    return _moveRules->tryCardFlip(card.cardId());
}
bool TableCore::canDragCard(Card& card)
{
    return _moveRules->canDragCard(card.cardId());
}

void TableCore::flipFromDeck(std::int32_t count, bool doWasteIncrement)
{
    _moveRules->flipFromDeck(count, doWasteIncrement);
}

void TableCore::flipOverWaste()
{
    _moveRules->flipOverWaste();
}

// Uses the same turn and replay-head test as a card touch, plus bInputBlocked, so a press counts
// only when a touch on a card could also begin.
void TableCore::onA1Pressed()
{
    if (_drag->acceptsTouches() && !bInputBlocked) {
        _moveRules->onA1Pressed();
    }
}

bool TableCore::canPlayOtherPlayersWaste() const
{
    return _moveRules->canPlayOtherPlayersWaste();
}
bool TableCore::isThisAnUndoMove() const
{
    return _moveRules->isThisAnUndoMove();
}
bool TableCore::canStackAnythingOnOpenSpot() const
{
    return _moveRules->canStackAnythingOnOpenSpot();
}

// Must run after a search, as it copies what that search left behind. The search keeps a card id
// and the table keeps a view; when the search has no card, movableCard is cleared so that one from
// an earlier search does not linger.
void TableCore::syncSearchResults()
{
    const auto& found = _moveSearch->movableCard();
    movableCard = found ? cardView(*found) : nullptr;
    _usableGem = _moveSearch->usableGem();
}

bool TableCore::isMovesUsedUp()
{
    // The answer waits in a local because the shared fields must be synced after the search has
    // run and before the caller acts on the result.
    const bool usedUp = _moveSearch->isMovesUsedUp();
    syncSearchResults();
    return usedUp;
}

bool TableCore::isMoveOnTable()
{
    const bool found = _moveSearch->isMoveOnTable();
    syncSearchResults();
    return found;
}

bool TableCore::isNoMoveAvailableAtAll(bool withSpadeOffset)
{
    const bool none = _moveSearch->isNoMoveAvailableAtAll(withSpadeOffset);
    syncSearchResults();
    return none;
}

bool TableCore::isNoMoveAvailableAtAllForNextPlayer()
{
    const bool none = _moveSearch->isNoMoveAvailableAtAllForNextPlayer();
    syncSearchResults();
    return none;
}

// Returns the card directly and does not sync, so movableCard and _usableGem still describe the
// last synced search.
std::shared_ptr<Card> TableCore::getTableMove(bool checkFoundationPulls)
{
    const auto found = _moveSearch->getTableMove(checkFoundationPulls);
    return found ? cardView(*found) : nullptr;
}

std::int32_t TableCore::canIUseGemToMakeAMove(std::int32_t gemId)
{
    // May be asked before the search or the game exists: it answers NO_GEM and leaves movableCard
    // and _usableGem as they were.
    if (!_moveSearch || !_gameModel) {
        return MoveSearch::NO_GEM;
    }
    const auto gem = _moveSearch->canIUseGemToMakeAMove(gemId);
    syncSearchResults();
    return gem;
}

bool TableCore::isTableInAutoCompleteState()
{
    // A positive isCheatingStage rules the state out without asking the search; zero or less lets
    // the search decide.
    return isCheatingStage() <= 0 && _moveSearch->isTableInAutoCompleteState();
}

void TableCore::autoComplete()
{
    // autoCompleting is read before the search is told to start, so a second call during a run
    // does not restart the effect. The effect is optional: autoComplete runs with or without it.
    if (!_gameModel->autoCompleting && autoCompleteVFX && autoCompleteVFX->vfxDisplay()) {
        autoCompleteVFX->restart();
    }
    _moveSearch->autoComplete();
}

// Looks in the table's own views, so a card known only to the game model gives false.
bool TableCore::hasCard(const std::string& cardId) const
{
    return allCards.contains(cardId);
}

void TableCore::toggleCardVisibility(const std::string& cardId, bool animate)
{
    if (auto card = cardView(cardId)) {
        card->toggleVisibility(animate);
    }
}

} // namespace quor::solitaire
