/*
 * Presses play-again on a game-over screen wired to a live server and checks which game follows
 * and how many lives it costs. The fixture installs a small price table and puts the screen on a
 * bare stage, while two counters record which signal it raises. A test first deals a solo game to
 * stand for the one just finished, then opens the screen and presses the button. Answers come back
 * through the event loop, so a test runs the loop until a signal or popup appears and settles
 * before comparing lives and games.
 */
#include "solitaire/commands/live/LiveServerTest.h"
#include "support/Relay.h"

#include <map>

#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/ui/QuorButton.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Stage.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/game/LoadingScreen.h"
#include "solitaire/view/gameover/GameOverScreen.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"

namespace quor::solitaire::test {
namespace {

// The two prices differ so that the lives left tell which was charged: 5 - 2 = 3 after a random
// match, 5 - 3 = 2 after a solo game.
constexpr int LIVES = 5;
constexpr int PRICE_RANDOM = 2;
constexpr int PRICE_SOLO = 3;
constexpr std::size_t DECK = 52;
constexpr int WIDTH = 320;
constexpr int HEIGHT = 568;
constexpr const char* CREATE_TARGET = "/matches/solitaire?";

/// The game-over screen on a stage of its own, with plain buttons in its slots, against the real
/// server. The configuration sends every signed-in play-again of a solo game to a random match.
class GameOverLive : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        core::AppUtil::init({WIDTH, HEIGHT, WIDTH, HEIGHT}, WIDTH, HEIGHT);
        // The lambda asks the asset manager at the time of the lookup, so it can be installed
        // before the configuration it reads from is set.
        Constants::setLookup([](const std::string& key) { return common::AssetManager::getConstant(key); });
        auto config = std::make_shared<common::ConfigDef>();
        for (const auto& [key, value] :
            std::vector<std::pair<std::string_view, int>>{{Constants::PRICE_RANDOM.key(), PRICE_RANDOM},
                {Constants::PRICE_SOLO.key(), PRICE_SOLO}, {Constants::PLAYAGAINRANDOM.key(), 0}}) {
            auto constant = std::make_shared<common::ConstantDef>();
            constant->id = std::string(key);
            constant->val = std::to_string(value);
            config->constants->add(constant);
        }
        common::AssetManager::setConfig(config);
        registerSolitaireClasses();
    }

    void TearDown() override
    {
        // The screens go first, while the configuration and lookup they may read are still in
        // place. Either pointer can be null, as no test is obliged to make both.
        for (const auto& shown : std::initializer_list<std::shared_ptr<display::DisplayObject>>{screen, loading}) {
            if (shown) {
                shown->removeFromParent(true);
            }
        }
        // The poller is shared by the whole process and a waiting loading screen leaves it
        // running, so it is paused here to keep it from polling into the next test.
        SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
        CommandHandleKeyboard::reset();
        BankAnimManager::reset();
        common::AssetManager::setConfig(nullptr);
        Constants::setLookup({});
        core::AppUtil::reset();
        LiveServerTest::TearDown();
    }

    /// Deals a solo game, which becomes the current one: the game just finished.
    std::shared_ptr<GameModel> finishedSoloGame()
    {
        bool dealt = false;
        SolitaireCommandsService::putNewMatchSinglePlayer([&dealt] { dealt = true; });
        // EXPECT is used because ASSERT cannot return from a function with a result; callers that
        // need the game check the pointer themselves. Dealing charges no lives: the tests give 5
        // beforehand and find only the play-again price missing.
        EXPECT_TRUE(runUntil([&] { return dealt; }));
        settle();
        return SolitaireModel::currentGameModel();
    }

    // The four button slots are filled and both listeners connected before the screen joins the
    // stage, so nothing it does on being added meets an empty slot or goes uncounted.
    void open()
    {
        auto made = create<GameOver>();
        for (auto* slot : {&made->backButton, &made->reMatch, &made->playAgainButton, &made->newGameFriend}) {
            *slot = create<common::QuorButton>(nullptr);
        }
        made->onPlayAgain.add([this](GameOver&) { ++playAgain; });
        made->onPlayAgainSinglePlayer.add([this](GameOver&) { ++playAgainSolo; });
        stage->addChild(made);
        screen = made;
    }

    // Valid only after open(), which is the one place that sets the screen and sets it to a
    // GameOver.
    GameOver& gameOver() { return static_cast<GameOver&>(*screen); }
    static int lives() { return SolitaireModel::currency()->getNumGems(LifeGemManager::PLAY_GEM_ID); }
    static void giveLives(int count) { SolitaireModel::currency()->blob->setGem(LifeGemManager::PLAY_GEM_ID, count); }

    std::shared_ptr<display::Stage> stage = create<display::Stage>(320, 568);
    std::shared_ptr<display::DisplayObject> screen;
    std::shared_ptr<Loading> loading;
    int playAgain = 0;
    int playAgainSolo = 0;
};

TEST_F(GameOverLive, AGuestWhoPlaysAgainGetsASoloGameForTheSoloPriceWhereAPlayerWouldBePaired)
{
    giveLives(LIVES);
    const auto finished = finishedSoloGame();
    ASSERT_TRUE(finished);
    open();
    EXPECT_FALSE(SolitaireModel::singlePlayerGame()) << "the finished solo game is no longer the one to resume";

    gameOver().playAgainButton->onRelease.dispatch();
    // Waits for either signal, so a wrong turn ends the wait at once and shows up in the two
    // counts below instead of as a timeout.
    ASSERT_TRUE(runUntil([&] { return playAgain + playAgainSolo > 0; }));
    settle();

    EXPECT_EQ(playAgainSolo, 1);
    EXPECT_EQ(playAgain, 0);
    EXPECT_EQ(lives(), LIVES - PRICE_SOLO);
    const auto fresh = SolitaireModel::currentGameModel();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, finished);
    EXPECT_FALSE(fresh->isMultiPlayer());
    EXPECT_EQ(fresh->getCardModels().size(), DECK);
    EXPECT_TRUE(view->popups.empty());
}

TEST_F(GameOverLive, ARandomMatchThatCannotBeMadeGivesTheLivesBackAndStaysOnTheScreen)
{
    loginAs(account("ann"));
    giveLives(LIVES);
    const auto finished = finishedSoloGame();
    // Scripted after the solo deal, so the refusal can only meet requests that come later, such as
    // the one for the random match.
    useRelay().script({"POST", CREATE_TARGET, 0, testing::RelayFault::Refuse, {}, testing::RelayRule::kAlways});
    open();

    gameOver().playAgainButton->onRelease.dispatch();
    // Read before the loop runs again, so the price of 2 is seen to leave with the press itself: 5
    // - 2 = 3. The refund then brings the count back to 5.
    EXPECT_EQ(lives(), LIVES - PRICE_RANDOM) << "paid up front";
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(60)));
    view->popups.front()->onDismiss();
    settle();

    EXPECT_EQ(playAgain + playAgainSolo, 0) << "nothing to lead on to";
    EXPECT_EQ(lives(), LIVES);
    EXPECT_EQ(view->loading, 0);
}

TEST_F(GameOverLive, APlayerPairedIntoAnotherPlayersMatchWaitsOnTheLoadingScreenForItsCards)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    bool opened = false;
    SolitaireCommandsService::putNewRandom([&opened] { opened = true; });
    ASSERT_TRUE(runUntil([&] { return opened; }));
    settle();
    // Copied out before ann logs out, since the model is shared and serves bob from then on.
    const auto annMatch = SolitaireModel::newMatch()->matchId;
    logout();
    loginAs(bob);
    giveLives(LIVES);
    finishedSoloGame();
    open();

    gameOver().playAgainButton->onRelease.dispatch();
    ASSERT_TRUE(runUntil([&] { return playAgain > 0; }));
    const auto joined = SolitaireModel::currentGameModel();
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->id(), annMatch);
    ASSERT_TRUE(joined->getCardModels().empty()) << "ann dealt; bob has not fetched her cards yet";
    // There is no navigator on this stage, so the route is looked up by screen and signal name,
    // and the loading screen it names is then made by hand.
    const auto route = SolitaireView::route(SolitaireView::GAME_OVER, "onPlayAgain");
    ASSERT_TRUE(route);
    EXPECT_EQ(route->target, SolitaireView::LOADING);

    loading = create<Loading>();
    int done = 0;
    loading->onDone.add([&done](Loading&) { ++done; });
    stage->addChild(loading);
    // Validated by hand so that the checks below see the screen's decision before the loop has run
    // and a reply could have changed it.
    loading->validate();
    EXPECT_TRUE(loading->waiting());
    EXPECT_FALSE(SolitaireCommandsService::refreshMatchesCommand().paused());
    ASSERT_TRUE(runUntil([&] { return done > 0; }));

    EXPECT_EQ(done, 1);
    EXPECT_FALSE(loading->waiting());
    // The cards arrive in the same game object, so pointers taken before the fetch stay good.
    EXPECT_EQ(SolitaireModel::currentGameModel(), joined);
    EXPECT_EQ(joined->getCardModels().size(), DECK);
    EXPECT_EQ(lives(), LIVES - PRICE_RANDOM);
}

TEST_F(GameOverLive, ALoadingScreenWhoseGameIsCurrentLeadsOnAfterAMomentWithoutAsking)
{
    loginAs(account("ann"));
    finishedSoloGame();
    // Paused beforehand, so that finding the poller still paused below shows the loading screen
    // did not start it.
    SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
    loading = create<Loading>();
    int done = 0;
    loading->onDone.add([&done](Loading&) { ++done; });
    stage->addChild(loading);
    loading->validate();

    EXPECT_FALSE(loading->waiting());
    EXPECT_TRUE(SolitaireCommandsService::refreshMatchesCommand().paused()) << "nothing to fetch";
    // The first wait ends at half the delay and the second at one and a half, so the signal must
    // fall between the two checks.
    settle(Loading::FRESH_DELAY_SECONDS / 2);
    EXPECT_EQ(done, 0);
    settle(Loading::FRESH_DELAY_SECONDS);
    EXPECT_EQ(done, 1);
    settle(1);
    EXPECT_EQ(done, 1) << "the ellipsis timer stopped with it";
}

} // namespace
} // namespace quor::solitaire::test
