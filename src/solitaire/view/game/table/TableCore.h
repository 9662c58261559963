#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Signal.h"
#include "engine/tween/Easing.h"
#include "solitaire/view/ICustomOptionsMenu.h"
#include "solitaire/view/game/IGameTable.h"
#include "solitaire/view/game/table/InputBlocker.h"
#include "solitaire/view/lowernav/RedBadge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::core {
class DelayedCall;
}
namespace quor::display {
class DisplayObject;
class TouchEvent;
struct Point;
} // namespace quor::display

namespace quor::solitaire {

class AbstractGameCommand;
class Card;
class CardPlaceholder;
class CoinNMultiplier;
class DeckPuzzlePieceModel;
class GameModel;
class MatchModel;
class MoveRules;
class MoveSearch;
class NameNGems;
class ScoreCounter;
class TableControls;
class TableDrag;
class TableLayout;
class TableLoop;

/// The card table of one game: pile slots, the 52 card views, the heads-up widgets and the
/// command loop that replays the game's history between moves. Every card shows the game's
/// answer at the player's replay cursor; every move is recorded at the head and then replayed.
///
/// A facade: the layout of slots and cards, the command loop, the touches and drags, the move
/// rules and search, and the heads-up controls are collaborators that the table owns. The game
/// screen makes it with create<TableCore>(game) and adds it; it initialises on its first arrival
/// on the stage, steps its loop 0.1 s later, and is disposed when the screen goes. Its signals
/// dispatch on the game thread, perhaps from inside a touch or a command's completion.
class TableCore : public common::QuorComponent, public IGameTable, public ICustomOptionsMenu {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.table::TableCore";
    /// The record type of the table's plain layers (pile slots, cards, overlays...).
    static constexpr const char* LAYER = "quorvane.solitaire.view.game.table::TableLayer";
    static constexpr double FIRST_STEP_SECONDS = 0.1;
    static constexpr double PRELOAD_SECONDS = 1;

    // Widgets filled from the component record, in the record's drawing order.
    std::shared_ptr<common::QuorVFX> bgVFX;
    std::shared_ptr<display::Sprite> gemModeEffectLayer;
    std::shared_ptr<display::Sprite> pic;
    std::shared_ptr<display::Sprite> cardPlaceHoldersContainer;
    std::shared_ptr<display::Sprite> gemImage;
    /// The player's own gem indicator (a NameNGems); see yourNameView().
    std::shared_ptr<common::QuorComponent> yourName;
    std::shared_ptr<common::QuorButton> hintButton;
    std::shared_ptr<display::Sprite> cardsContainer;
    std::shared_ptr<display::Sprite> cashoutEffectLayer;
    std::shared_ptr<display::Sprite> infoPopupContainer;
    std::shared_ptr<display::Sprite> tickerContainer;
    std::shared_ptr<InputBlocker> inputBlocker;
    std::shared_ptr<display::Sprite> chatPopupContainer;
    std::shared_ptr<common::QuorAtlasImage> topBarSinglePlayer;
    std::shared_ptr<common::QuorAtlasImage> topSeparator;
    std::shared_ptr<common::QuorLabel> playerLabel;
    std::shared_ptr<common::QuorLabel> otherPlayerLabel;
    /// The coin bar (a CoinNMultiplier); see coinsNMultiplierView().
    std::shared_ptr<common::QuorComponent> coinsNMultiplier;
    std::shared_ptr<common::QuorButton> backButton;
    std::shared_ptr<common::QuorButton> chatButton;
    std::shared_ptr<common::QuorButton> cheat;
    std::shared_ptr<common::QuorVFX> hintDownVFX;
    std::shared_ptr<common::QuorVFX> hintAppearVFX;
    std::shared_ptr<common::QuorVFX> autoCompleteVFX;
    std::shared_ptr<RedBadge> chatBadge;

    // Settings the record may set.
    double hintButtonDelay = 5;
    double achievementListSecondDelay = 240;
    std::int32_t popupContainerAdjustX = 9;
    std::int32_t popupContainerAdjustY = 18;

    QUOR_FIELDS(TableCore, (common::QuorComponent),
        (bgVFX, gemModeEffectLayer, pic, cardPlaceHoldersContainer, gemImage, yourName, hintButton, cardsContainer,
            cashoutEffectLayer, infoPopupContainer, tickerContainer, inputBlocker, chatPopupContainer,
            topBarSinglePlayer, topSeparator, playerLabel, otherPlayerLabel, coinsNMultiplier, backButton, chatButton,
            cheat, hintDownVFX, hintAppearVFX, autoCompleteVFX, chatBadge, hintButtonDelay, achievementListSecondDelay,
            popupContainerAdjustX, popupContainerAdjustY))

    // Public state read by the commands, the controls and the gem tray.
    std::map<std::string, std::shared_ptr<Card>> allCards;
    std::map<std::string, std::shared_ptr<CardPlaceholder>> placeHolders;
    /// The card that the latest move search found playable; the hint shows it.
    std::shared_ptr<Card> movableCard;

    Signal<> onCompleted;
    Signal<> onContinueToNextGame;
    Signal<> onBack;
    Signal<> onNewGame;
    Signal<> onGameQuit;

    // Heads-up state that the controls keep on the table.
    std::shared_ptr<common::QuorLabel> coinsLabel;
    std::int32_t currentGem = -1;
    std::map<std::int32_t, std::shared_ptr<common::QuorAtlasImage>> gemImages;
    std::shared_ptr<display::DisplayObject> chatPopup;
    std::int32_t chatDisplayHeight = 0;
    std::shared_ptr<core::DelayedCall> hintDelay;
    bool hintToBeHidden = false;
    bool bInputBlocked = false;
    /// The quest ticker's layer, above everything; made by initialize.
    std::shared_ptr<display::Sprite> tickerContainer2;
    std::shared_ptr<display::DisplayObject> theirMovePopup;
    /// The registered next-game popup, -1 when none, and the match it offers.
    std::int32_t popupId = -1;
    std::shared_ptr<MatchModel> nextModel;

    explicit TableCore(std::shared_ptr<GameModel> game);
    ~TableCore() override;

    /// Registers the table and its layer kind under their record names.
    static void registerClass();
    /// The table shown now, or null.
    static std::shared_ptr<TableCore> instance();
    /// Stage of the tester auto-play; 0 when it does not run. Outlives the table.
    static std::int32_t& isCheatingStage();
    /// Clock::nowMs() at which a quest ticker or progress row last showed; -1 before the first.
    static double& mAchievShownLastTime();
    /// The card back of a story deck: "c01_deckback" for deck index 0, "c10_deckback" for 9.
    static std::string deckBackId(std::int32_t deckIndex);

    /// Null once the table is disposed.
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }
    std::shared_ptr<NameNGems> yourNameView() const;
    std::shared_ptr<CoinNMultiplier> coinsNMultiplierView() const;
    std::shared_ptr<Card> cardView(const std::string& cardId) const;
    bool nudgeEnable() const { return _nudgeEnable; }
    const std::shared_ptr<AbstractGameCommand>& currentCommand() const { return _currentCommand; }
    ScoreCounter& scoreCounter();
    MoveRules& moveRules();
    MoveSearch& moveSearch();
    TableControls& controls();
    TableLayout& layout();
    TableDrag& drag();
    void setUsableGem(std::int32_t gemId) { _usableGem = gemId; }

    // Construction steps, run once from initialize.
    void initializeCore();
    void initializeTableUICore();
    void initializeCards();

    /// Leaves the table: stops the current command, then dispatches onBack.
    void back();
    /// Shows the quest glow on every card whose quest event is still attainable from its pile.
    void toggleEffects() override;

    // The command loop and card placement.
    void runCommands(bool firstTime = false) override;
    void stopCurrentCommand();
    void positionCard(Card& card, bool animate, Callback onAnimComplete, bool droppedCard = false,
        double animTime = 0.2, double delay = 0, std::optional<Ease> ease = std::nullopt);
    void sortCards() override;
    void showGoToNextGamePopup();
    void showEndGamePopup() override;
    void toggleTheirMovePopup(bool show) override;
    void showYourMovePopup() override;
    void maybeShowAchievements();
    void onQuestProgress(const DeckPuzzlePieceModel& piece, double oldCompletion, double newCompletion);
    void onQuestFinished(int deckIndex, int pieceIndex, std::function<void()> onComplete = {});
    /// The y of a tableau card at that position of the pile, for a slot at slotY.
    double tableauPosition(double slotY, const std::string& pileId, std::int32_t position) const;
    /// How many cards a tableau pile holds before it is squeezed into the room left.
    std::int32_t getNumberOfCardsBeforeSquishing() const;

    // Heads-up display and controls, forwarded to the controls.
    void updateTableUI() override;
    void cashOut(std::int32_t amount, std::int32_t multiplier) override;
    void scoreAnimation(const std::string& cardId, std::int32_t amount) override;
    Signal<>& onCashoutComplete() override { return _onCashoutComplete; }
    std::vector<std::string> getCustomOptionsMenu() override;
    void onCustomOptionsMenu(std::int32_t index) override;
    void blockInput(bool value, bool disableBack = false) override;
    void hideHintButton() override;
    void startHintTimer();
    void stopHintTimer();
    void endGame_onReleased();
    void showChat(
        std::function<void(const std::shared_ptr<display::DisplayObject>&)> onChatCreated = {}, bool show = true);

    // Touches, drags and the move rules.
    void card_touchHandler(Card& card, display::TouchEvent& event);
    void onCardStartDrag(Card& card, const display::Point& point);
    void dragTo(const display::Point& point, Card& card);
    void onCardStopDrag(Card& card);
    void onDropFailed(const std::string& pileId);
    bool dropCard(Card& card, bool skipHitTest = false);
    bool tryFoundationDrop(Card& card, bool skipHitTest = false);
    bool tryTableauDrop(Card& card, bool skipHitTest = false);
    std::optional<std::string> foundationCheck(Card& card, bool skipHitTest = false);
    std::optional<std::string> tableauCheck(Card& card, bool skipHitTest = false);
    void autoReveal(const std::string& pileId);
    bool tryCardFlip(Card& card);
    bool canDragCard(Card& card);
    void flipFromDeck(std::int32_t count = 3, bool doWasteIncrement = true);
    void flipOverWaste();
    void onA1Pressed();
    bool canPlayOtherPlayersWaste() const;
    bool isThisAnUndoMove() const;
    bool canStackAnythingOnOpenSpot() const;
    /// The drop of a move made by touch is committed: a table move counted, a solo game
    /// uploaded, and a loop step.
    void commitTouchMove();

    // Move search and auto-complete.
    bool isMovesUsedUp() override;
    bool isMoveOnTable();
    bool isNoMoveAvailableAtAll(bool withSpadeOffset = false) override;
    bool isNoMoveAvailableAtAllForNextPlayer() override;
    std::shared_ptr<Card> getTableMove(bool checkFoundationPulls);
    std::int32_t canIUseGemToMakeAMove(std::int32_t gemId = -1) override;
    std::int32_t usableGem() const override { return _usableGem; }
    bool isTableInAutoCompleteState() override;
    void autoComplete() override;

    // The rest of what the game-flow commands ask of the table.
    bool hasCard(const std::string& cardId) const override;
    void toggleCardVisibility(const std::string& cardId, bool animate) override;
    void positionCard(const std::string& cardId, bool animate, Callback onArrived, bool droppedCard = false,
        double animTime = 0.2, double delay = 0) override;
    bool yourMovePopupDisabledThisTimeAround() const override { return _yourMovePopupDisabledThisTimeAround; }
    void setYourMovePopupDisabledThisTimeAround(bool value) override { _yourMovePopupDisabledThisTimeAround = value; }
    bool gameWasCompleted() const override { return _gameWasCompleted; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    friend class TableLoop;
    friend class TableDrag;

    void initializeTwoPlayer();
    void initializeLabels();
    void initializeButtons();
    void initializeGemIcons();
    void listenToModels();
    void setCurrentCommand(std::shared_ptr<AbstractGameCommand> command) { _currentCommand = std::move(command); }
    void syncSearchResults();

    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<AbstractGameCommand> _currentCommand;
    std::unique_ptr<ScoreCounter> _scoreCounter;
    std::unique_ptr<MoveRules> _moveRules;
    std::unique_ptr<MoveSearch> _moveSearch;
    std::unique_ptr<TableLayout> _layout;
    std::unique_ptr<TableLoop> _loop;
    std::unique_ptr<TableDrag> _drag;
    std::shared_ptr<TableControls> _controls;
    std::shared_ptr<common::QuorButton> _deckButton;
    std::int32_t _usableGem = -1;
    bool _yourMovePopupDisabledThisTimeAround = false;
    bool _nudgeEnable = false;
    bool _gameWasCompleted = false;
    Signal<> _onCashoutComplete;
    std::vector<Connection> _listening;
    std::function<void()> _backHandler;
};

} // namespace quor::solitaire
