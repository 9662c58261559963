/*
 * Builds the card table of one game, connects it to its collaborators and takes it down again.
 * onCreate makes the collaborators, initialize then fills the widgets, places slots and cards and
 * schedules the first runCommands step, and onDispose undoes this. The game model is shared with
 * the rules, the cards and the input blocker, and dropping it marks the table as disposed. Card
 * touches go to card_touchHandler, deck presses to onA1Pressed, and leaving goes through back. A
 * table made without a game skips the setup and has almost nothing to undo.
 */
#include "solitaire/view/game/table/TableCore.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorImage.h"
#include "core/service/IQuorvaneNotification.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/DeviceUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/display/TouchEvent.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"
#include "solitaire/view/game/hud/NameNGems.h"
#include "solitaire/view/game/quest/AchievementTracker.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/MoveSearch.h"
#include "solitaire/view/game/rules/ScoreCounter.h"
#include "solitaire/view/game/rules/StackingRule.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableDrag.h"
#include "solitaire/view/game/table/TableLayout.h"
#include "solitaire/view/game/table/TableLoop.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/story/AchievementPreloader.h"

#include <fmt/core.h>

namespace quor::solitaire {

namespace {
// The limit is compared with the zero-based index while the printed number is one higher: index 8
// gives "c09_deckback", the last one that needs the padding zero.
constexpr int LAST_SINGLE_DIGIT_DECK = 8;
constexpr double DECK_BUTTON_SIZE = 44;
constexpr int DESIGN_HEIGHT = 480;

// Held weakly, so that being the shown table does not keep a table alive.
std::weak_ptr<TableCore>& shownTable()
{
    static std::weak_ptr<TableCore> table;
    return table;
}
} // namespace

// A null game is allowed and leaves the flags at their defaults.
TableCore::TableCore(std::shared_ptr<GameModel> game) : _gameModel(std::move(game))
{
    if (!_gameModel) {
        return;
    }
    // The warnings are remembered on the game model, which can outlive a table, so each new table
    // clears them to let them appear again.
    _gameModel->warnedAboutNoMoves = false;
    _gameModel->warnedAboutNoMovesWithoutUsingGem = false;
    auto& match = _gameModel->matchModel();
    // Settled once, at construction: off on the player's own turn, and off on the web for a random
    // match. A random match elsewhere, opened on the other player's turn, gives true.
    _nudgeEnable = !_gameModel->isMyTurn() && !(match.isRandom() && core::DeviceUtil::isWeb());
    // Remembers whether the match was already complete when the table was made; finishing it later
    // does not change this.
    _gameWasCompleted = match.isCompleted();
}

// Defined here because the header only forward-declares the collaborators, and a unique_ptr needs
// the complete type to delete its object.
TableCore::~TableCore() = default;

void TableCore::registerClass()
{
    // The game screen makes the table with its game; made by name, as the layout checks do, a
    // table is an empty one.
    common::ComponentRegistry::add(NAME, [] { return std::static_pointer_cast<Object>(create<TableCore>(nullptr)); });
    common::ComponentRegistry::addType(typeid(TableCore), NAME);
    common::ComponentRegistry::add(LAYER, [] { return std::static_pointer_cast<Object>(create<display::Sprite>()); });
    InputBlocker::registerClass();
}

std::shared_ptr<TableCore> TableCore::instance()
{
    return shownTable().lock();
}

std::int32_t& TableCore::isCheatingStage()
{
    static std::int32_t stage = 0;
    return stage;
}

double& TableCore::mAchievShownLastTime()
{
    static double shownAt = -1;
    return shownAt;
}

std::string TableCore::deckBackId(std::int32_t deckIndex)
{
    return fmt::format("{}{}_deckback", deckIndex <= LAST_SINGLE_DIGIT_DECK ? "c0" : "c", deckIndex + 1);
}

// Each string repeats the name of a field listed in QUOR_FIELDS, so renaming a field means
// changing both. The widgets are marked skinnable, the four number settings exposed.
void TableCore::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("bgVFX")
        .skinnable("gemModeEffectLayer")
        .skinnable("pic")
        .skinnable("cardPlaceHoldersContainer")
        .skinnable("gemImage")
        .skinnable("yourName")
        .skinnable("hintButton")
        .skinnable("cardsContainer")
        .skinnable("cashoutEffectLayer")
        .skinnable("infoPopupContainer")
        .skinnable("tickerContainer")
        .skinnable("inputBlocker")
        .skinnable("chatPopupContainer")
        .skinnable("topBarSinglePlayer")
        .skinnable("topSeparator")
        .skinnable("playerLabel")
        .skinnable("otherPlayerLabel")
        .skinnable("coinsNMultiplier")
        .skinnable("backButton")
        .skinnable("chatButton")
        .skinnable("cheat")
        .skinnable("hintDownVFX")
        .skinnable("hintAppearVFX")
        .skinnable("autoCompleteVFX")
        .skinnable("chatBadge")
        .exposed("hintButtonDelay")
        .exposed("achievementListSecondDelay")
        .exposed("popupContainerAdjustX")
        .exposed("popupContainerAdjustY");
}

// Makes the collaborators before initialize needs them. Without a game none is made, and _layout
// stays null, which onDispose uses as its test.
void TableCore::onCreate()
{
    common::QuorComponent::onCreate();
    if (!_gameModel) {
        return;
    }
    _layout = std::make_unique<TableLayout>(*this);
    _loop = std::make_unique<TableLoop>(*this);
    _drag = std::make_unique<TableDrag>(*this);
    // The order follows the constructor arguments: the move rules take the score counter and the
    // drag, and the move search takes the rules.
    _scoreCounter = std::make_unique<ScoreCounter>(*_gameModel);
    _moveRules = std::make_unique<MoveRules>(*_gameModel, *_scoreCounter, *_drag);
    _moveSearch = std::make_unique<MoveSearch>(*_gameModel, *_moveRules);
    // The table owns the controls, so they get only a weak pointer back; a shared one would form a
    // cycle that keeps both alive.
    _controls = create<TableControls>(std::weak_ptr<TableCore>(self<TableCore>()));
    if (auto view = yourNameView()) {
        view->setGameModelAndIsMe(_gameModel, true);
    }
    // The tracker's callback is set through a static call and is not tied to the table's life, so
    // onDispose replaces it with an empty one.
    AchievementTracker::setOnQuestProgressionChangeCB(
        bind([this](const DeckPuzzlePieceModel& piece, double oldCompletion, double newCompletion) {
            onQuestProgress(piece, oldCompletion, newCompletion);
        }));
    shownTable() = self<TableCore>();
    // The match is now open on screen, so its pending notifications are no longer needed. A match
    // without an id passes an empty string.
    if (const auto& notifications = core::QuorvaneServiceLocator::quorvaneNotification()) {
        notifications->cancelNotificationsByMatchId(_gameModel->matchModel().id.value_or(""));
    }
}

// Runs after onCreate and relies on the collaborators made there. The widgets come from the
// component record; only some of them are checked for null before use.
void TableCore::initialize()
{
    common::QuorComponent::initialize();
    if (!_gameModel) {
        return;
    }
    initializeTwoPlayer();
    if (_gameModel->isFUX && backButton) {
        backButton->setVisible(false);
    }
    if (topBarSinglePlayer) {
        // The bar is only a picture, so it must not take touches meant for what lies under it.
        topBarSinglePlayer->setTouchable(false);
    }
    initializeCore();
    _controls->initialize();
    // The blocker covers the full screen but starts hidden, so input is open at first.
    inputBlocker->setSize(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
    inputBlocker->setVisible(false);
    inputBlocker->gameModel = _gameModel;
    // The coin bar gets its model only outside airplane mode. In airplane mode, or when the widget
    // is not a CoinNMultiplier, the else branch hides it.
    if (auto coinBar = coinsNMultiplierView(); coinBar && !_gameModel->isAirplaneMode()) {
        coinBar->setGameModel(_gameModel, cashoutEffectLayer);
    } else if (coinsNMultiplier) {
        coinsNMultiplier->setVisible(false);
    }
    initializeLabels();
    initializeButtons();
    listenToModels();
    tickerContainer2 = create<display::Sprite>();
    tickerContainer2->setName("tickerContainer2");
    // Moves the layer down by the height beyond the design: a full height of 568 gives y = 88, so
    // a position measured for the bottom of the 480 design stays at the bottom.
    tickerContainer2->setY(core::AppUtil::fullSizeHeight() - DESIGN_HEIGHT);
    // Added after the record's widgets, which puts the layer above them.
    addChild(tickerContainer2);
    // Waits longer than the first loop step, 1 s against 0.1 s, so that preloading does not
    // compete with the table's opening.
    core::DelayedCall::call(PRELOAD_SECONDS, bind([] { AchievementPreloader::preloadCurrentDeck(); }));
}

void TableCore::initializeTwoPlayer()
{
    auto& match = _gameModel->matchModel();
    if (_gameModel->isMultiPlayer()) {
        // onDispose hides this button again under the same two-player test.
        SolitaireView::showPassButton(bind([this] { _controls->pass_onReleased(); }));
    }
    // A solo game counts as having no picture, so it ends in the branch that hides the frame.
    const auto picture = _gameModel->isMultiPlayer() ? match.getTheirPic() : std::nullopt;
    if (picture) {
        if (auto image = common::AssetManager::getImage(*picture)) {
            pic->addChild(image);
        }
    } else if (pic) {
        pic->setVisible(false);
    }
}

void TableCore::initializeLabels()
{
    auto& match = _gameModel->matchModel();
    playerLabel->setText(core::StringUtil::getShortName(match.getMyDisplayName()));
    const bool twoPlayer = _gameModel->isMultiPlayer();
    if (twoPlayer) {
        otherPlayerLabel->setText(core::StringUtil::getShortName(match.getTheirDisplayName()));
    }
    otherPlayerLabel->setVisible(twoPlayer);
    topSeparator->setVisible(twoPlayer);
}

void TableCore::initializeButtons()
{
    // The on-screen button and the keyboard handler both end in back(). The handler pushed here is
    // popped in onDispose.
    _listening.push_back(backButton->onRelease.add(*this, [this] { back(); }));
    _backHandler = bind([this] { back(); });
    CommandHandleKeyboard::pushBackButton(backButton, [handler = _backHandler](const auto&) { handler(); });
}

void TableCore::listenToModels()
{
    // Passes the coin bar's event on as the table's own signal, so listeners need not know the
    // widget.
    _listening.push_back(addEventListener(
        CoinNMultiplier::EVENT_CASHOUT_COMPLETE, *this, [this](display::Event&) { _onCashoutComplete.dispatch(); }));
}

void TableCore::initializeCore()
{
    // The slots come before the cards, and both come before the first loop step scheduled below.
    initializeTableUICore();
    initializeCards();
    setSize(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
    core::DelayedCall::call(FIRST_STEP_SECONDS, bind([this] { runCommands(true); }));
}

void TableCore::initializeTableUICore()
{
    _moveRules->setCardsBeforeSquishing(_layout->getNumberOfCardsBeforeSquishing());
    const auto places = TableLayout::slotPlaces(_gameModel->isMultiPlayer(), _gameModel->getMyDeckPileId(),
        _gameModel->getMyWastePileId(), _gameModel->getTheirDeckPileId(), _gameModel->getTheirWastePileId(),
        core::AppUtil::fullSizeWidth());
    // One view per place, stored in placeHolders under its pile id.
    for (const auto& place : places) {
        auto slot = create<CardPlaceholder>(place.pileId);
        slot->setName(place.pileId);
        slot->setX(place.x);
        slot->setY(place.y);
        placeHolders[place.pileId] = slot;
        cardPlaceHoldersContainer->addChild(slot);
    }
    _deckButton = common::AssetManager::getButton("default");
    _deckButton->setName("deckButton");
    // Fully transparent: the button only catches presses on the deck, and it is added after the
    // slots so that it lies above them.
    _deckButton->setAlpha(0);
    _deckButton->setSize(DECK_BUTTON_SIZE, DECK_BUTTON_SIZE);
    _deckButton->setX(TableLayout::DECK_X);
    _deckButton->setY(TableLayout::DECK_Y);
    _listening.push_back(_deckButton->onRelease.add(*this, [this] { onA1Pressed(); }));
    cardPlaceHoldersContainer->addChild(_deckButton);
}

void TableCore::initializeCards()
{
    // Without an achievements model the first deck's back, "c01_deckback", is used.
    const auto deckIndex = SolitaireModel::achievements() ? SolitaireModel::achievements()->getDeckIndex() : 0;
    const auto backId = deckBackId(deckIndex);
    for (const auto& model : _gameModel->getCardModels()) {
        auto card = create<Card>(model->id, _gameModel, backId);
        card->setName(model->id);
        // The handler is stored on the card itself, so a strong pointer in it would keep the card
        // alive for good.
        std::weak_ptr<Card> weak = card;
        card->on<display::TouchEvent>(display::Event::Touch, bind([this, weak](display::TouchEvent& event) {
            if (auto touched = weak.lock()) {
                card_touchHandler(*touched, event);
            }
        }));
        cardsContainer->addChild(card);
        allCards[model->id] = card;
        positionCard(*card, false, nullptr);
    }
    // Sorting and the quest glow wait until every card has been made and placed.
    sortCards();
    toggleEffects();
}

namespace {
// Tells whether a quest event can still happen to a card in the given pile. FLIP, for example,
// accepts the player's own deck and both wastes, while RESCUE accepts only the other player's deck
// and waste. An unknown event gives false.
bool attainable(const std::string& event, const std::string& pileId, const GameModel& game)
{
    const bool myWaste = pileId == game.getMyWastePileId();
    const bool theirWaste = pileId == game.getTheirWastePileId();
    const bool tableau = StackingRule::isTableau(pileId);
    if (event == "PLANT" || event == "RETIRE") {
        return myWaste || theirWaste || tableau;
    }
    if (event == "FLIP") {
        return pileId == game.getMyDeckPileId() || myWaste || theirWaste;
    }
    if (event == "REVEAL") {
        return tableau;
    }
    if (event == "RESCUE") {
        return theirWaste || pileId == game.getTheirDeckPileId();
    }
    return false;
}
} // namespace

void TableCore::toggleEffects()
{
    if (!_gameModel) {
        return;
    }
    // Maps a card id to the quest event wanted from it. Cards that are not in the map, or whose
    // event is out of reach from their pile, have their glow turned off, so a repeated call also
    // clears old glows.
    const auto wanted = AchievementTracker::getCardsThatSatisfyRequirements();
    for (const auto& [cardId, card] : allCards) {
        const auto found = wanted.find(cardId);
        if (found != wanted.end() && attainable(found->second, _gameModel->getCardPileId(cardId), *_gameModel)) {
            card->showVFX();
        } else {
            card->hideVFX();
        }
    }
}

void TableCore::back()
{
    // Stopped before the signal goes out, since a listener may take the table down.
    stopCurrentCommand();
    onBack.dispatch();
}

void TableCore::draw()
{
    common::QuorComponent::draw();
    // The bar's picture is drawn for the narrowest screen; wider ones stretch it edge to edge.
    if (topBarSinglePlayer) {
        topBarSinglePlayer->setWidth(core::AppUtil::fullSizeWidth());
    }
    // Drawing can come when there are no controls or the game has been dropped, so both are
    // checked.
    if (_controls && _gameModel) {
        _controls->draw();
    }
}

void TableCore::onDispose()
{
    // No layout means that onCreate made nothing, so only the base class has work to do.
    if (!_layout) {
        common::QuorComponent::onDispose();
        return;
    }
    AchievementTracker::setOnQuestProgressionChangeCB({});
    // Needs the game model, so it must come before the reset further down.
    if (_gameModel && _gameModel->isMultiPlayer()) {
        SolitaireView::hidePassButton();
    }
    for (auto& connection : _listening) {
        connection.disconnect();
    }
    _listening.clear();
    if (_controls) {
        _controls->dispose();
    }
    stopCurrentCommand();
    if (hintDelay) {
        hintDelay->dispose();
        hintDelay.reset();
    }
    _drag->clear();
    _layout->stopAll();
    allCards.clear();
    placeHolders.clear();
    // From here on gameModel() returns null, which is how other code can tell that the table is
    // disposed.
    _gameModel.reset();
    if (cardsContainer) {
        cardsContainer->dispose();
    }
    onCompleted.removeAll();
    onContinueToNextGame.removeAll();
    onBack.removeAll();
    onGameQuit.removeAll();
    gemImages.clear();
    if (gemImage) {
        gemImage->dispose();
    }
    if (backButton) {
        CommandHandleKeyboard::popBackButton(backButton);
    }
    // Another table may have registered itself in the meantime, and its entry must stay.
    if (shownTable().lock().get() == this) {
        shownTable().reset();
    }
    if (autoCompleteVFX) {
        autoCompleteVFX->dispose();
    }
    common::QuorComponent::onDispose();
}

// The record's field has the general component type, so the result is null when the widget is
// missing or of another kind.
std::shared_ptr<NameNGems> TableCore::yourNameView() const
{
    return std::dynamic_pointer_cast<NameNGems>(yourName);
}

std::shared_ptr<CoinNMultiplier> TableCore::coinsNMultiplierView() const
{
    return std::dynamic_pointer_cast<CoinNMultiplier>(coinsNMultiplier);
}

std::shared_ptr<Card> TableCore::cardView(const std::string& cardId) const
{
    const auto found = allCards.find(cardId);
    return found == allCards.end() ? nullptr : found->second;
}

// Valid only on a table made with a game and after onCreate: this and the five accessors below
// dereference pointers that are null until then.
ScoreCounter& TableCore::scoreCounter()
{
    return *_scoreCounter;
}
MoveRules& TableCore::moveRules()
{
    return *_moveRules;
}
MoveSearch& TableCore::moveSearch()
{
    return *_moveSearch;
}
TableControls& TableCore::controls()
{
    return *_controls;
}
TableLayout& TableCore::layout()
{
    return *_layout;
}
TableDrag& TableCore::drag()
{
    return *_drag;
}

} // namespace quor::solitaire
