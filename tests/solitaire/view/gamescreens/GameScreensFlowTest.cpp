/*
 * Walks a guest through the real screens, from a new game through loading and the table to game
 * over, and uses gems from the tray above the table. A test presses a button or dispatches a table
 * signal, runs frames until the navigator has reached the expected screen, and only then asks for
 * the active screen, because the cast gives null while a different one is active. The list of
 * visited ids proves the path taken, and the shared model proves which game and how many lives it
 * left. GemUse adds a started game with an open tray and no spades gem in the wallet.
 */
#include "GameScreensScene.h"

#include "engine/serial/Json.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/gameover/GameOverPopup.h"
#include "solitaire/view/gemtray/GemTray.h"

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
// The sanitizer runtime finds this hook by its plain name at startup, hence the C linkage.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire::test {
namespace {

constexpr int LIVES = 20;
constexpr int NEWER_REVISION = 7;

using GameScreensFlow = GameScreensScene;

TEST_F(GameScreensFlow, ASoloGameRunsFromTheNewGameScreenThroughLoadingAndGameOverIntoTheNextOne)
{
    giveLives(LIVES);
    view->genericGoToScreen(SolitaireView::NEW_GAME);
    ASSERT_TRUE(reach(SolitaireView::NEW_GAME));
    auto* newGame = active<NewGame>();
    ASSERT_NE(newGame, nullptr);
    // At zero percent no popup can come between the press and the deal, so the path does not
    // depend on chance.
    newGame->getSoloRandomPopupPercent = 0;

    newGame->singlePlayerButton->onRelease.dispatch();
    // Stops at the first frame in which the game screen is active, even if still sliding in.
    // Waiting for it to rest could outlast the table's delay and spoil the check that there is no
    // table yet.
    ASSERT_TRUE(arrive(SolitaireView::GAME));
    auto* game = active<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->table()) << "the table follows a moment later";
    EXPECT_TRUE(game->getCustomOptionsMenu().empty());
    ASSERT_TRUE(reach(SolitaireView::GAME));
    EXPECT_EQ(
        visited, (std::vector<std::string>{SolitaireView::NEW_GAME, SolitaireView::LOADING, SolitaireView::GAME}));
    const auto first = SolitaireModel::currentGameModel();
    ASSERT_TRUE(first);
    EXPECT_EQ(lives(), LIVES - Constants::PRICE_SOLO());
    EXPECT_TRUE(SolitaireCommandsService::refreshMatchesCommand().paused());
    run(Game::TABLE_DELAY_SECONDS + 0.1);
    ASSERT_TRUE(game->table());
    EXPECT_EQ(TableCore::instance(), game->table());
    EXPECT_EQ(game->table()->gameModel(), first);
    EXPECT_EQ(game->getCustomOptionsMenu(), game->table()->getCustomOptionsMenu());

    // The table's signal is dispatched directly, which ends the game without playing it.
    game->table()->onCompleted.dispatch();
    ASSERT_TRUE(reach(SolitaireView::GAME_OVER));
    auto* over = active<GameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(SolitaireModel::singlePlayerGame()) << "a finished solo game is not resumed";
    EXPECT_FALSE(over->reMatch->visible());
    EXPECT_TRUE(over->newGameFriend->visible());
    EXPECT_EQ(SolitaireModel::currentGameModel(), first) << "the wrap-up is of the game just played";

    over->playAgainButton->onRelease.dispatch();
    ASSERT_TRUE(reach(SolitaireView::GAME));
    EXPECT_EQ(visited.back(), SolitaireView::GAME) << "a new solo game needs no fetching";
    const auto second = SolitaireModel::currentGameModel();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isMultiPlayer());
    EXPECT_EQ(lives(), LIVES - 2 * Constants::PRICE_SOLO());
    run(Game::TABLE_DELAY_SECONDS + 0.1);
    // The screen is fetched again because the earlier pointer belongs to the first game's screen.
    ASSERT_TRUE(active<Game>()->table());
    EXPECT_EQ(active<Game>()->table()->gameModel(), second);
}

TEST_F(GameScreensFlow, QuittingAndTheBackButtonLeaveTheTableForTheirOwnScreens)
{
    giveLives(LIVES);
    startSoloGame();
    active<Game>()->table()->onGameQuit.dispatch();
    // Quitting and completing share one destination, so the game-over screen has to cope with an
    // unfinished game too.
    ASSERT_TRUE(reach(SolitaireView::GAME_OVER)) << "a quit is wrapped up as a completion is";

    active<GameOver>()->backButton->onRelease.dispatch();
    ASSERT_TRUE(reach(SolitaireView::NEW_GAME)) << "a guest has no matches to go home to";
    EXPECT_TRUE(SolitaireModel::singlePlayerGame()) << "back from a solo game deals the next one first";
}

TEST_F(GameScreensFlow, AGameScreenShownWithoutAGameGoesBackAtOnce)
{
    SolitaireModel::currentGameModel().reset();
    view->genericGoToScreen(SolitaireView::GAME);
    // Runs past the table's delay, so a table made in spite of the absent game would exist by now
    // and fail the last check.
    run(Game::TABLE_DELAY_SECONDS + 0.1);
    ASSERT_TRUE(reach(SolitaireView::NEW_GAME));
    EXPECT_FALSE(TableCore::instance());
}

TEST_F(GameScreensFlow, ANewerRecordOnTheServerHoldsTheNextMatchOnTheLoadingScreenUntilItIsParsed)
{
    giveLives(LIVES);
    startSoloGame();
    const auto game = SolitaireModel::currentGameModel();
    // Feeds the matches model a list of one entry holding just the game's id and revision 7, which
    // makes the local copy count as out of date.
    const auto problems = SolitaireModel::matches()->parse(serial::Json::parse(
        R"([{"id": ")" + game->id() + R"(", "blobRevisionId": )" + std::to_string(NEWER_REVISION) + "}]"));
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(SolitaireModel::isMatchOutOfDate(game->id(), false));
    int changes = 0;
    game->onChange.add([&changes](GameModel&) { ++changes; });
    // Forgets the screens passed on the way to the table, so the comparison below covers only what
    // follows the signal.
    visited.clear();

    active<Game>()->table()->onContinueToNextGame.dispatch();
    ASSERT_TRUE(reach(SolitaireView::GAME));

    EXPECT_EQ(visited, (std::vector<std::string>{SolitaireView::LOADING, SolitaireView::GAME}));
    EXPECT_GE(changes, 1) << "the game screen came only after the poller's fetch was parsed in";
}

TEST_F(GameScreensFlow, TheGemDescriptionAsksTheTableOnScreenWhetherAGemOpensAMove)
{
    giveLives(LIVES);
    startSoloGame();
    const auto game = SolitaireModel::currentGameModel();
    const auto table = active<Game>()->table();
    view->showGems("lowernav");
    run(1);
    auto tray = std::dynamic_pointer_cast<GemTray>(view->normalLayer()->getChildAt(0));
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->fromPage(), "lowernav");

    for (const auto gemId : {GameTable::GEM_SPADES, GameTable::GEM_HEARTS, GameTable::GEM_CLUBS}) {
        SCOPED_TRACE(gemId);
        tray->showGem(gemId);
        // The cards are not fixed, so the expected answer is worked out from the game and the
        // table instead of written down. Both must agree: a gem the game allows but that opens no
        // move is still refused.
        const bool opens = game->canIUseGem(gemId) && table->canIUseGemToMakeAMove(gemId) > 0;
        EXPECT_EQ(tray->description->usable(), opens);
        EXPECT_EQ(tray->description->button->visible(), opens);
        EXPECT_EQ(tray->description->reason(), opens ? "" : "gems_expla_why");
    }
    // Diamonds stays out of the loop because in a solo game it is refused with a reason of its
    // own.
    tray->showGem(GameTable::GEM_DIAMONDS);
    EXPECT_FALSE(tray->description->usable());
    EXPECT_EQ(tray->description->reason(), "gems_notsolo");
    EXPECT_TRUE(tray->description->explanation->visible());
}

/// A solo game whose spades gem would open a move: the table answers so on a fresh deal, where
/// a card can always be moved or turned.
struct GemUse : GameScreensScene {
    // The gem count is set to zero before the tray opens, so the tray starts in the state where
    // the gem must be bought. A fatal failure here makes the framework skip the test body.
    void SetUp() override
    {
        GameScreensScene::SetUp();
        giveLives(LIVES);
        startSoloGame();
        game = SolitaireModel::currentGameModel();
        wallet().blob->setGem(GameTable::GEM_SPADES, 0);
        view->showGems("lowernav");
        run(1);
        tray = std::dynamic_pointer_cast<GemTray>(view->normalLayer()->getChildAt(0));
        ASSERT_TRUE(tray);
        tray->showGem(GameTable::GEM_SPADES);
        ASSERT_TRUE(tray->description->usable()) << "the table finds no move for the spades gem";
    }

    static CurrencyModel& wallet() { return *SolitaireModel::currency(); }
    static void setCoins(std::int32_t coins) { wallet().blob->setCoins(coins); }

    std::shared_ptr<GameModel> game;
    std::shared_ptr<GemTray> tray;
};

TEST_F(GemUse, WithNoGemAndExactlyItsPriceTheGemIsBoughtAndUsedAtOnce)
{
    setCoins(GemTray::GEM_PRICE_COINS);
    // The wallet was written directly, so the description is told to update before its label is
    // read.
    tray->description->update();
    EXPECT_EQ(tray->description->button->label(), "Buy and use");

    tray->description->button->onRelease.dispatch();

    EXPECT_EQ(wallet().getNumCoins(), 0);
    // The count goes from 0 to 1 with the purchase and back to 0 with the use, so the active gem
    // is the proof that both happened.
    EXPECT_EQ(wallet().getNumGems(GameTable::GEM_SPADES), 0);
    EXPECT_TRUE(game->gemActive());
    EXPECT_EQ(game->getGem(), GameTable::GEM_SPADES);
    EXPECT_EQ(view->normalLayer()->numChildren(), 0) << "the tray closed";

    view->showGems("lowernav");
    run(1);
    // The first tray closed with the use, so the pointer must be renewed from the layer.
    tray = std::dynamic_pointer_cast<GemTray>(view->normalLayer()->getChildAt(0));
    ASSERT_TRUE(tray);
    tray->showGem(GameTable::GEM_SPADES);
    // Spades is now both used and active, and two reasons could apply; hearts, not used itself,
    // gets the one about a gem already running.
    EXPECT_EQ(tray->description->reason(), "gems_expla_usage") << "used outranks active";
    tray->showGem(GameTable::GEM_HEARTS);
    EXPECT_EQ(tray->description->reason(), "gems_expla_oneatime");
}

TEST_F(GemUse, WithNoGemAndTooFewCoinsTheStoreIsAskedAndNothingIsUsed)
{
    // One coin below the price is the other side of the boundary tested above, where the exact
    // price suffices.
    setCoins(GemTray::GEM_PRICE_COINS - 1);

    tray->description->button->onRelease.dispatch();

    EXPECT_EQ(wallet().getNumCoins(), GemTray::GEM_PRICE_COINS - 1);
    EXPECT_FALSE(game->gemActive());
    EXPECT_EQ(view->normalLayer()->getChildAt(0), tray) << "the tray stays open for the purchase";
}

TEST_F(GemUse, AHeldGemIsSpentWithoutTouchingTheCoins)
{
    setCoins(GemTray::GEM_PRICE_COINS);
    // With two gems held and coins enough to buy another, a count of 1 and untouched coins show
    // that a held gem is taken first.
    wallet().blob->setGem(GameTable::GEM_SPADES, 2);
    tray->description->update();
    EXPECT_EQ(tray->description->button->label(), "Use it");

    tray->description->button->onRelease.dispatch();

    EXPECT_EQ(wallet().getNumCoins(), GemTray::GEM_PRICE_COINS);
    EXPECT_EQ(wallet().getNumGems(GameTable::GEM_SPADES), 1);
    EXPECT_TRUE(game->gemActive());
}

} // namespace
} // namespace quor::solitaire::test
