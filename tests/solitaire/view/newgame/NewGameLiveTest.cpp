/*
 * Starts games from the new-game screen against the real server and follows the lives paid for
 * them. The fixture puts the prices into the configuration, and a test then logs in, sets the
 * player's lives and opens the screen, in that order, because the lives belong to the player who
 * is logged in. Releasing a button pays at once and leads on when the match is there; a refused
 * match must give the lives back. Counts per signal show whether, and how often, the screen led
 * on.
 */
#include "solitaire/commands/live/LiveServerTest.h"
#include "support/Relay.h"

#include <map>

#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/ui/QuorButton.h"
#include "engine/display/Event.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Input.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"
#include "solitaire/view/newgame/NewGame.h"

namespace quor::solitaire::test {
namespace {

// The two prices differ so that charging the wrong one shows: 5 lives leave 3 after a random match
// and 2 after a solo game.
constexpr int LIVES = 5;
constexpr int PRICE_RANDOM = 2;
constexpr int PRICE_SOLO = 3;
constexpr const char* CREATE_TARGET = "/matches/solitaire?";

/// The new-game screen on a stage of its own, with plain buttons in its slots, against the real
/// server; the configuration holds the prices and no timed offer.
class NewGameLive : public LiveServerTest {
protected:
    // Constants hold their values as text, hence the conversion. The configuration is in place
    // before any screen is made, so the prices can be looked up.
    void SetUp() override
    {
        LiveServerTest::SetUp();
        auto config = std::make_shared<common::ConfigDef>();
        for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
                 {NewGame::PRICE_RANDOM, PRICE_RANDOM}, {NewGame::PRICE_SOLO, PRICE_SOLO}}) {
            auto constant = std::make_shared<common::ConstantDef>();
            constant->id = key;
            constant->val = std::to_string(value);
            config->constants->add(constant);
        }
        common::AssetManager::setConfig(config);
        registerSolitaireClasses();
        // A static counter, set here so that each test starts from the same value whatever an
        // earlier one left.
        NewGame::showStartRandomPopup() = NewGame::DECLINES_PER_RUN;
    }

    // The screen goes first, since leaving takes its own back entry off the keyboard stack; the
    // resets then clear the shared managers for the next test.
    void TearDown() override
    {
        if (screen) {
            screen->removeFromParent(true);
        }
        CommandHandleKeyboard::reset();
        BankAnimManager::reset();
        common::AssetManager::setConfig(nullptr);
        LiveServerTest::TearDown();
    }

    void open()
    {
        // The old screen is held until the new one has been created, so their signals have
        // different addresses and the counts of a reopened screen start at zero.
        screen = create<NewGame>();
        for (auto* slot : {&screen->backButton, &screen->randomMatchupButton, &screen->singlePlayerButton,
                 &screen->facebookFriendButton}) {
            *slot = create<common::QuorButton>(nullptr);
        }
        // Zero chance for both popups, so pressing the solo button leads to the game itself and
        // not, now and then, to an offer.
        screen->getSoloRandomPopupPercent = 0;
        screen->getSoloRandomPopupOnResumePercent = 0;
        for (auto* signal : {&screen->onRandomYourTurn, &screen->onSinglePlayer, &screen->onBack}) {
            signal->add([this, signal](NewGame&) { ++led[signal]; });
        }
        stage->addChild(screen);
    }

    int ledBy(Signal<NewGame&>& signal) { return led[&signal]; }
    static int lives() { return SolitaireModel::currency()->getNumGems(LifeGemManager::PLAY_GEM_ID); }
    // Sets the number in the player's blob directly instead of adding to it or buying through the
    // server.
    static void giveLives(int count) { SolitaireModel::currency()->blob->setGem(LifeGemManager::PLAY_GEM_ID, count); }

    std::shared_ptr<display::Stage> stage = create<display::Stage>(320, 568);
    std::shared_ptr<NewGame> screen;
    std::map<Signal<NewGame&>*, int> led;
};

TEST_F(NewGameLive, ARandomStartPaysItsPriceAndLeadsIntoTheNewMatch)
{
    loginAs(account("ann"));
    giveLives(LIVES);
    open();

    screen->randomMatchupButton->onRelease.dispatch();
    ASSERT_TRUE(runUntil([&] { return ledBy(screen->onRandomYourTurn) > 0; }));
    // Leaves time for a second dispatch, which the exact count below would catch.
    settle();

    EXPECT_EQ(ledBy(screen->onRandomYourTurn), 1);
    EXPECT_EQ(lives(), LIVES - PRICE_RANDOM);
    ASSERT_TRUE(SolitaireModel::currentGameModel());
    EXPECT_FALSE(SolitaireModel::currentGameModel()->id().empty());
}

TEST_F(NewGameLive, ARandomMatchThatCannotBeMadeGivesTheLivesBackAndStaysOnTheScreen)
{
    loginAs(account("ann"));
    giveLives(LIVES);
    // A solo game is dealt first so that a current game exists. A screen that took any current
    // game for the new match would then lead on wrongly and be caught.
    bool dealt = false;
    SolitaireCommandsService::putNewMatchSinglePlayer([&dealt] { dealt = true; });
    ASSERT_TRUE(runUntil([&] { return dealt; }));
    const auto previous = SolitaireModel::currentGameModel();
    ASSERT_TRUE(previous);
    // Scripted after the solo game has been dealt, so that the refusal applies to the random match
    // alone.
    useRelay().script({"POST", CREATE_TARGET, 0, testing::RelayFault::Refuse, {}, testing::RelayRule::kAlways});
    open();

    screen->randomMatchupButton->onRelease.dispatch();
    // Read right after the release, before any answer: 5 - 2 = 3 lives. After the failure and the
    // closed popup the count must be 5 again.
    EXPECT_EQ(lives(), LIVES - PRICE_RANDOM) << "paid up front";
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(60)));
    view->popups.front()->onDismiss();
    settle();

    EXPECT_EQ(ledBy(screen->onRandomYourTurn), 0) << "the previous game must not open as the new match";
    EXPECT_EQ(SolitaireModel::currentGameModel(), previous);
    EXPECT_EQ(lives(), LIVES);
    // Back at zero, so the failed attempt leaves no loading display open over the screen.
    EXPECT_EQ(view->loading, 0);
}

TEST_F(NewGameLive, ANewSoloGameCostsItsPriceAndResumingOneWithMovesIsFree)
{
    loginAs(account("ann"));
    giveLives(LIVES);
    open();
    EXPECT_EQ(screen->soloEventName(), "new");

    screen->singlePlayerButton->onRelease.dispatch();
    ASSERT_TRUE(runUntil([&] { return ledBy(screen->onSinglePlayer) > 0; }));
    EXPECT_EQ(lives(), LIVES - PRICE_SOLO);
    const auto solo = SolitaireModel::singlePlayerGame();
    ASSERT_TRUE(solo);
    EXPECT_EQ(SolitaireModel::currentGameModel(), solo);

    // A move makes this a game in progress, which turns the solo button from "new" to "resume".
    solo->advanceMove();
    // Cleared so that the later comparison proves that resuming sets the current game, not that it
    // was simply still set.
    SolitaireModel::currentGameModel().reset();
    screen->removeFromParent(true);
    open();
    EXPECT_EQ(screen->soloEventName(), "resume");
    screen->singlePlayerButton->onRelease.dispatch();
    // No waiting here: resuming needs no answer from the server. The lives stay at 2, as the price
    // was paid when the game was new.
    EXPECT_EQ(ledBy(screen->onSinglePlayer), 1) << "resuming leads on at once";
    EXPECT_EQ(SolitaireModel::currentGameModel(), solo);
    EXPECT_EQ(lives(), LIVES - PRICE_SOLO);
}

TEST_F(NewGameLive, WithNoMatchTheBackButtonHidesButTheBackKeyStillGoesBack)
{
    loginAs(account("ann"));
    open();
    ASSERT_FALSE(screen->backButton->visible());
    // The back entry is registered although the button is hidden, so the key does not depend on
    // the button.
    ASSERT_EQ(CommandHandleKeyboard::size(), 1U);

    // The event is built by hand and given straight to the handler, which passes it to the
    // screen's entry without going through the stage.
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = CommandHandleKeyboard::BACK_KEY;
    display::KeyboardEvent back(display::Event::KeyDown, key);
    CommandHandleKeyboard::onKeyDown(back);
    EXPECT_EQ(ledBy(screen->onBack), 1);

    screen->removeFromParent(true);
    EXPECT_EQ(CommandHandleKeyboard::size(), 0U) << "leaving the screen pops its back entry";
}

} // namespace
} // namespace quor::solitaire::test
