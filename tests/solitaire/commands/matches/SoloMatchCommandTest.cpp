/*
 * Takes the solo-match command through four outcomes: a signed-in game that gets its id from the
 * server, a second game that replaces the first, a guest game that stays on the device, and a
 * registration that is refused until the player has to be asked. The tests start the command with
 * a counting completion, wait with runUntil for that count or for a popup, and then read the
 * results from the shared SolitaireModel. Where traffic matters, the relay is put in place before
 * the command starts.
 */
#include "MatchCommandsTest.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/PutNewMatchSinglePlayerCommand.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire::test {
namespace {

using testing::RelayFault;
using testing::RelayRule;

TEST_F(MatchCommandsTest, ASoloGameTakesTheServersIdAndIsTheGameItsListedMatchFinds)
{
    const auto ann = account("ann");
    loginAs(ann);
    int completions = 0;

    SolitaireCommandsService::putNewMatchSinglePlayer(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    settle();

    const auto id = SolitaireModel::newMatch()->matchId;
    const auto solo = SolitaireModel::singlePlayerGame();
    ASSERT_TRUE(solo);
    // Rules out the placeholder first: the equalities below would hold just as well if every part
    // shared the offline id.
    EXPECT_NE(id, PutNewMatchSinglePlayerCommand::OFFLINE_RESPONSE);
    EXPECT_EQ(SolitaireModel::currentGameModel().get(), solo.get());
    EXPECT_EQ(solo->id(), id);
    EXPECT_EQ(solo->matchModel().id, id);
    EXPECT_FALSE(solo->getCardModels().empty());
    EXPECT_EQ(serverMatch(ann, id)["matchmakingmode"], "singleplayer");
    EXPECT_EQ(analytic->events, std::vector<std::string>{"match_create_success_singleplayer|retryCount:0"});
    EXPECT_EQ(view->shows, 0);

    ASSERT_TRUE(SolitaireModel::matches()->hasMatch(id));
    const auto listed = SolitaireModel::matches()->getMatchModel(id);
    EXPECT_EQ(SolitaireModel::gameModels()->getGame(listed).get(), solo.get());
    // Empties only the model's slot. The game itself lives on, so the pointer check after
    // getMatches shows that the list read found this same object and did not build another.
    SolitaireModel::singlePlayerGame().reset();
    // Back to zero, or the next wait would end at once on the first command's completion.
    completions = 0;
    SolitaireCommandsService::getMatches(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    EXPECT_EQ(SolitaireModel::singlePlayerGame().get(), solo.get());
}

TEST_F(MatchCommandsTest, ANewSoloGameReplacesTheLastOneWhoseListenersAreDropped)
{
    loginAs(account("ann"));
    int completions = 0;
    SolitaireCommandsService::putNewMatchSinglePlayer(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    const auto first = SolitaireModel::singlePlayerGame();
    int heard = 0;
    // The local pointer keeps the replaced game alive, so its signal can still be fired by hand
    // further down.
    first->onChange.add([&](GameModel&) { ++heard; });

    SolitaireCommandsService::putNewMatchSinglePlayer(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 2; }));
    settle();

    EXPECT_NE(SolitaireModel::singlePlayerGame().get(), first.get());
    first->onChange.dispatch(*first);
    EXPECT_EQ(heard, 0);
}

TEST_F(MatchCommandsTest, AGuestsSoloGameKeepsItsPlaceholderIdAndSendsNothing)
{
    useRelay();
    bool dealtByCaller = false;
    int completions = 0;

    SolitaireCommandsService::putNewMatchSinglePlayer(counter(completions), [&](GameModel& game) {
        dealtByCaller = true;
        game.deal();
    });
    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    settle();

    EXPECT_TRUE(dealtByCaller);
    ASSERT_TRUE(SolitaireModel::singlePlayerGame());
    EXPECT_EQ(SolitaireModel::singlePlayerGame()->id(), PutNewMatchSinglePlayerCommand::OFFLINE_RESPONSE);
    EXPECT_EQ(SolitaireModel::newMatch()->matchId, PutNewMatchSinglePlayerCommand::OFFLINE_RESPONSE);
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
    EXPECT_TRUE(relay->exchanges().empty());
}

TEST_F(MatchCommandsTest, AFailingSoloRegistrationDealsAfreshOnEveryAttemptThenAsksThePlayer)
{
    loginAs(account("ann"));
    // The rule never runs out, so no retry can succeed and the popup is the only end the command
    // can reach.
    useRelay().script({"POST", "/matches/solitaire?", 0, RelayFault::Refuse, {}, RelayRule::kAlways});
    int deals = 0;
    int completions = 0;

    SolitaireCommandsService::putNewMatchSinglePlayer(counter(completions), [&](GameModel& game) {
        ++deals;
        game.deal();
    });
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));

    // One deal for the first attempt and one per retry: a retry count of 5 would give 6 deals.
    EXPECT_EQ(deals, AbstractServiceCommand::DEFAULT_RETRY_COUNT + 1);
    // The error is logged once for the whole run, not once per attempt.
    EXPECT_EQ(logged(std::string("QuorvaneService Error [") + PutNewMatchSinglePlayerCommand::ERROR_MESSAGE_ID), 1U);
    EXPECT_EQ(completions, 0);
    // Completion is held back until the player dismisses the popup.
    view->popups.front()->onDismiss();
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace quor::solitaire::test
