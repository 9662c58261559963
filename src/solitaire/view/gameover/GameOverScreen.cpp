/*
 * Shows the result of the finished game and leads on to the next one. Initialize takes the current
 * game into _game, and the texts, gems and buttons are then filled from it. The back, new game and
 * play again actions split on whether that game had two players. Playing again pays lives first,
 * then asks for a match, and the callback from whenMatchMade either signals the owner or returns
 * the lives.
 */
#include "solitaire/view/gameover/GameOverScreen.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorImage.h"
#include "core/logging/Log.h"
#include "core/service/IQuorvaneInAppRater.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/runtime/Random.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/FBFeedCommand.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/ABTest.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"

#include <array>

namespace quor::solitaire {

namespace {
constexpr const char* PAGE = "ui-gameover";
constexpr const char* QUIT_1 = "player1Quit";
constexpr const char* QUIT_2 = "player2Quit";

// Ties a gem to its unlit and lit pictures. The place in the table below is also the gem's place
// in the row and its index in _gemOn.
struct GemIcon {
    std::int32_t gemId;
    const char* offId;
    const char* onId;
};
constexpr std::array<GemIcon, 4> GEM_ICONS{{
    {GameTable::GEM_SPADES, "ingame-gemicons_spade_off", "ingame-gemicons_spade_on"},
    {GameTable::GEM_HEARTS, "ingame-gemicons_heart_off", "ingame-gemicons_heart_on"},
    {GameTable::GEM_DIAMONDS, "ingame-gemicon_diamond_off", "ingame-gemicons_diamond_on"},
    {GameTable::GEM_CLUBS, "ingame-gemicons_club_off", "ingame-gemicons_club_on"},
}};

void setText(const std::shared_ptr<common::QuorLabel>& label, const std::string& text)
{
    if (label) {
        label->setText(text);
    }
}

// A missing button is skipped, and the label is only set on a button that is shown and has a key.
void setShown(const std::shared_ptr<common::QuorButton>& button, bool shown, const char* labelKey = nullptr)
{
    if (!button) {
        return;
    }
    button->setVisible(shown);
    if (shown && labelKey != nullptr) {
        button->setLabel(common::Localization::getString(labelKey));
    }
}

void markGoodMomentToRate()
{
    if (const auto& rater = core::QuorvaneServiceLocator::quorvaneInAppRater()) {
        rater->setReadyToRateTheApp();
    }
}

// Gives finished and total pieces of the current deck, such as "3 / 12", or an empty text when
// there is no achievement model.
std::string deckProgress()
{
    const auto& progress = SolitaireModel::achievements();
    if (!progress) {
        return {};
    }
    const std::int32_t deck = progress->getDeckIndex();
    // The full piece count stands in until the deck list is available and the index lies inside
    // it; the deck's own count then replaces it.
    std::int32_t pieces = AchievementsModel::MAX_PIECES;
    const auto& decks = AchievementsModel::hooks().decks;
    const auto* list = decks ? decks() : nullptr;
    if (list != nullptr && deck >= 0 && static_cast<std::size_t>(deck) < list->size() && (*list)[deck]) {
        pieces = (*list)[deck]->numAchievements();
    }
    return std::to_string(progress->getDeckCompletionCount(deck, pieces)) + " / " + std::to_string(pieces);
}
} // namespace

void GameOver::registerClass()
{
    common::ComponentRegistry::add<GameOver>(NAME);
    // Plain sprites are registered under the layer name, so the component registry can create them
    // without a class of their own.
    common::ComponentRegistry::add(LAYER, [] { return std::static_pointer_cast<Object>(create<display::Sprite>()); });
}

void GameOver::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    for (const char* name : {"vfx", "bottomBar", "title", "characterArt", "coinsEarned", "coinsEarnedValue",
             "totalCoins", "totalCoinsValue", "achievements", "achievementsValue", "gemsUsed", "gemsUsedValue",
             "backButton", "reMatch", "playAgainButton", "newGameFriend"}) {
        marks.skinnable(name);
    }
    for (const char* name : {"titleImage", "awesomeImage", "wellDoneImage", "gameOverImage"}) {
        // These four are alternatives: their parenting is delayed, and chooseTitle adds just the
        // chosen one to the title.
        marks.skinnable(name, {.delayParenting = true});
    }
    marks.exposed("gemSpaceX").exposed("characterScale");
}

void GameOver::onCreate()
{
    common::QuorComponent::onCreate();
    core::Log::analytic(CATEGORY, "__constructor");
}

void GameOver::initialize()
{
    common::QuorComponent::initialize();
    _game = SolitaireModel::currentGameModel();
    SolitaireView::hideLowerNav();
    if (_game && !_game->isMultiPlayer()) {
        // The finished solo game is dropped from the shared model; this screen goes on reading it
        // through _game.
        SolitaireModel::singlePlayerGame().reset();
    }
    chooseTitle();
    addCharacter();
    setTexts();
    makeGems();
    if (backButton) {
        backButton->onRelease.add(*this, [this] { backAction(); });
        CommandHandleKeyboard::pushBackButton(backButton, bind([this](const auto&) { backAction(); }));
        // Remembers the push, so that onDispose pops the keyboard's back button only if it was
        // pushed here.
        _backPushed = true;
    }
    arrangeButtons();
    if (_game) {
        FBFeedCommand::sendFeedFor_GameOver(_game);
    }
}

void GameOver::onDispose()
{
    onPlayAgain.removeAll();
    onPlayAgainSinglePlayer.removeAll();
    onBack.removeAll();
    onNewGameFriend.removeAll();
    // The exchange clears the mark as it reads it, so the pop happens at most once.
    if (std::exchange(_backPushed, false) && backButton) {
        CommandHandleKeyboard::popBackButton(backButton);
    }
    LifeGemManager::instance().release();
    common::QuorComponent::onDispose();
}

void GameOver::chooseTitle()
{
    const bool quit = _game && (_game->getStatus() == QUIT_1 || _game->getStatus() == QUIT_2);
    // Either player's quit counts, but a player who won because the other one quit still gets one
    // of the cheerful titles.
    if (quit && !_game->isWon()) {
        _shownTitle = gameOverImage;
    } else {
        const std::array<std::shared_ptr<common::QuorAtlasImage>, 3> titles{titleImage, awesomeImage, wellDoneImage};
        // Draws index 0, 1 or 2, matching the three titles in the array.
        _shownTitle = titles[Random::below(static_cast<std::uint32_t>(titles.size()))];
    }
    if (_shownTitle && title) {
        title->addChild(_shownTitle);
    }
}

void GameOver::addCharacter()
{
    if (!characterArt) {
        return;
    }
    characterArt->setScale(characterScale);
    // The pictures are numbered from 1, hence the added one.
    const auto number = std::to_string(Random::below(CHARACTERS) + 1);
    // The outline goes first, so that the picture lies above it.
    for (const auto& id : {"wrapup_character_" + number + "_ol", "wrapup_character_" + number}) {
        if (auto picture = common::AssetManager::getImage(id)) {
            characterArt->addChild(picture);
        }
    }
}

void GameOver::setTexts()
{
    setText(coinsEarned, common::Localization::getString("wrap_coins_earned"));
    setText(coinsEarnedValue, std::to_string(_game ? _game->getTotalCoinsEarned() : 0));
    setText(totalCoins, common::Localization::getString("wrap_total_coins"));
    const auto& wallet = SolitaireModel::currency();
    setText(totalCoinsValue, std::to_string(wallet ? wallet->getNumCoins() : 0));
    setText(achievements, common::Localization::getString("wrap_achievements"));
    setText(achievementsValue, deckProgress());
    setText(gemsUsed, common::Localization::getString("wrap_gems"));
}

void GameOver::makeGems()
{
    for (std::size_t position = 0; position < GEM_ICONS.size(); ++position) {
        const auto& icon = GEM_ICONS[position];
        makeGem(static_cast<int>(position), icon.gemId, icon.offId, icon.onId);
    }
}

// Places the two pictures of one gem on the same spot, with the lit one added second so that it
// covers the unlit one. If the container or either picture is missing, the gem is left out.
void GameOver::makeGem(int position, std::int32_t gemId, const char* offId, const char* onId)
{
    auto off = common::AssetManager::getAtlasImage(offId);
    auto on = common::AssetManager::getAtlasImage(onId);
    if (!gemsUsedValue || !off || !on) {
        return;
    }
    // With a width of 20 and a gemSpaceX of 5, positions 0 to 3 lie at 0, 25, 50 and 75.
    const double x = position * (gemSpaceX + off->width());
    off->setX(x);
    on->setX(x);
    const bool soloOnly = gemId == GameTable::GEM_CLUBS || gemId == GameTable::GEM_DIAMONDS;
    // A gem is lit when the game says it can no longer be used. In a solo game clubs and diamonds
    // stay unlit whatever that answer is; in a two-player game all four can be lit.
    const bool lit = _game && !_game->canIUseGem(gemId) && (_game->isMultiPlayer() || !soloOnly);
    on->setVisible(lit);
    gemsUsedValue->addChild(off);
    gemsUsedValue->addChild(on);
    // Only lit gems are remembered; the others leave a null entry.
    _gemOn[static_cast<std::size_t>(position)] = lit ? on : nullptr;
}

// Allows a rematch only after a two-player game with a known opponent, and only while the
// unfinished matches against that opponent number fewer than MATCHES_PER_OPPONENT.
bool GameOver::rematchPossible() const
{
    if (!_game || !_game->isMultiPlayer()) {
        return false;
    }
    const auto opponent = _game->matchModel().getTheirUserId();
    if (!opponent || opponent->empty()) {
        return false;
    }
    int current = 0;
    for (const auto& match : SolitaireModel::matches()->models) {
        if (match && !match->isCompleted() && match->getTheirUserId() == opponent) {
            ++current;
        }
    }
    return current < MATCHES_PER_OPPONENT;
}

// Rematch and play again share one handler, which picks the kind of match from _game. A possible
// rematch is shown alone. Otherwise new game is shown, joined by play again after a solo game if
// the running test allows it.
void GameOver::arrangeButtons()
{
    if (reMatch) {
        reMatch->onRelease.add(*this, [this] { playAgainAction(); });
    }
    if (playAgainButton) {
        playAgainButton->onRelease.add(*this, [this] { playAgainAction(); });
    }
    if (newGameFriend) {
        newGameFriend->onRelease.add(*this, [this] { newGameAction(); });
    }
    if (rematchPossible()) {
        setShown(reMatch, true, "game_rematch");
        setShown(playAgainButton, false);
        setShown(newGameFriend, false);
        return;
    }
    // A missing game is treated as solo, as it is in the actions below.
    const bool solo = !_game || !_game->isMultiPlayer();
    setShown(reMatch, false);
    setShown(playAgainButton, solo && ABTest::getABTest().isPlayAgainButtonVisible(), "game_playagain");
    setShown(newGameFriend, true, "game_newgame");
}

void GameOver::backAction()
{
    core::Log::analytic(CATEGORY, "back");
    markGoodMomentToRate();
    if (_game && _game->isMultiPlayer()) {
        onBack.dispatch();
        return;
    }
    // After a solo game a fresh solo match is requested first, and onBack follows from its
    // callback.
    SolitaireCommandsService::putNewMatchSinglePlayer(bind([this] { onBack.dispatch(); }));
}

void GameOver::newGameAction()
{
    core::Log::analytic(CATEGORY, "newgame");
    if (_game && _game->isMultiPlayer()) {
        onNewGameFriend.dispatch(*this);
        return;
    }
    // Signals only from the callback of the new solo match, whereas after a two-player game the
    // signal goes out at once.
    SolitaireCommandsService::putNewMatchSinglePlayer(bind([this] { onNewGameFriend.dispatch(*this); }));
}

void GameOver::playAgainAction()
{
    markGoodMomentToRate();
    if (_game && _game->isMultiPlayer()) {
        playAgainTwoPlayer();
        return;
    }
    playAgainSolo();
}

void GameOver::playAgainTwoPlayer()
{
    const auto& match = _game->matchModel();
    // The price follows how the finished match was made: a random pairing and a chosen opponent
    // cost different amounts.
    const int cost = match.isRandom() ? Constants::PRICE_RANDOM() : Constants::PRICE_FB_OLD();
    // Lives are paid before the match is requested. On a false answer nothing is requested, and
    // the callback passed here begins the whole action again.
    if (!spendLives(cost, REMATCH_PAGE, [this] { playAgainAction(); })) {
        return;
    }
    core::Log::analytic(CATEGORY, "playagain");
    const auto opponent = match.getTheirUserId().value_or("");
    SolitaireCommandsService::putNewMatch(
        opponent, whenMatchMade(cost, [](GameOver& screen) { screen.onPlayAgain.dispatch(screen); }), match.isRandom());
}

void GameOver::playAgainSolo()
{
    // A guest cannot be paired: the server refuses a random match without a login, and the
    // lives paid for it would buy nothing.
    const bool solo = !PlayerLogin::isLoggedIn() || Random::uniform() * PERCENT < Constants::PLAYAGAINRANDOM();
    if (solo) {
        core::Log::analytic(CATEGORY, "a_playagainsolo");
        playSolo(Constants::PRICE_SOLO());
        return;
    }
    core::Log::analytic(CATEGORY, "b_playrandom");
    playRandom(Constants::PRICE_RANDOM());
}

void GameOver::playSolo(int cost)
{
    // A retry goes back through playAgainAction, so the draw between solo and random is made anew.
    if (!spendLives(cost, PAGE, [this] { playAgainAction(); })) {
        return;
    }
    SolitaireCommandsService::putNewMatchSinglePlayer(
        whenMatchMade(cost, [](GameOver& screen) { screen.onPlayAgainSinglePlayer.dispatch(screen); }));
}

void GameOver::playRandom(int cost)
{
    if (!spendLives(cost, PAGE, [this] { playAgainAction(); })) {
        return;
    }
    SolitaireCommandsService::putNewRandom(
        whenMatchMade(cost, [](GameOver& screen) { screen.onPlayAgain.dispatch(screen); }));
}

// Returns whether the game may start now. The callback's null argument carries nothing and is
// dropped, so callers can pass a plain function.
bool GameOver::spendLives(int cost, const std::string& page, std::function<void()> run)
{
    return LifeGemManager::instance().startGameIfEnoughPlayGems(
        cost, page, bind([run = std::move(run)](std::nullptr_t) { run(); }));
}

// Builds the callback for a match request. It must be built before the request goes out, because
// it remembers the game that is current at that moment and later recognises success by a different
// one.
std::function<void()> GameOver::whenMatchMade(int cost, std::function<void(GameOver&)> leadOn)
{
    const auto previous = SolitaireModel::currentGameModel();
    // A weak reference, so a pending request does not keep the screen alive.
    std::weak_ptr<GameOver> weak = std::static_pointer_cast<GameOver>(shared_from_this());
    return [weak, previous, cost, leadOn = std::move(leadOn)] {
        // A creation that failed leaves the finished game current; it must not open again as
        // the new match, and the lives paid go back.
        const auto& current = SolitaireModel::currentGameModel();
        const bool made = current && current != previous;
        // Does not depend on the screen: the lives go back and the new balance is posted even if
        // it has been closed. A match that cost nothing needs no refund.
        if (!made && cost > 0) {
            SolitaireModel::currency()->buyGems(LifeGemManager::PLAY_GEM_ID, 0, cost);
            SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, {});
        }
        const auto self = weak.lock();
        // Leads on only while the screen still exists and has not been disposed; a match made
        // after that stays current without a signal from here.
        if (made && self && !self->isDisposed()) {
            leadOn(*self);
        }
    };
}

} // namespace quor::solitaire
