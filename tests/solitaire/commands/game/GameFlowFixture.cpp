/*
 * Answers the popups that game-flow commands show and prepares the games they act on. SetUp
 * installs the recording view in place of the current one, arranges the match, signs ann in and
 * waits for her data; TearDown puts the former view back. The game makers set the game as the
 * current model and move its cursor to the head, so a command starts with no steps left to show.
 */
#include "GameFlowFixture.h"

#include "common/assets/Localization.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/GameModels.h"

#include <algorithm>

namespace quor::solitaire::test {

PopupModel& RecordingFlowView::last() const
{
    if (popups.empty()) {
        ADD_FAILURE() << "no popup was shown";
        static PopupModel none({}, {}, {}, {});
        return none;
    }
    return *popups.back();
}

void RecordingFlowView::press(const std::string& labelKey)
{
    // A copy of the shared pointer keeps the popup alive after it leaves the list.
    const auto popup = popups.empty() ? nullptr : popups.back();
    ASSERT_TRUE(popup) << "no popup to press " << labelKey;
    const auto& labels = popup->buttonLabels;
    const auto found = std::find(labels.begin(), labels.end(), common::Localization::getString(labelKey));
    ASSERT_NE(found, labels.end()) << "the popup has no button " << labelKey;
    // Labels and callbacks share their index: the label found at position 1 runs callback 1.
    const auto callback = popup->callbackAt(static_cast<std::size_t>(found - labels.begin()));
    // The popup leaves the list before its callback runs, because the callback may show another
    // one. Removed afterwards, the new popup would be taken away and the old one left.
    popups.pop_back();
    if (callback) {
        callback();
    }
}

void RecordingFlowView::close()
{
    const auto popup = popups.empty() ? nullptr : popups.back();
    ASSERT_TRUE(popup && popup->dismissable) << "no popup with a close button";
    popups.pop_back();
    if (popup->onDismiss) {
        popup->onDismiss();
    }
}

void GameFlowTest::SetUp()
{
    GamesTable::SetUp();
    _installed = GameFlowView::installed();
    GameFlowView::installed() = flow;
    matchId = invitedMatch();
    // The match is arranged first, so it is there when ann signs in.
    playAs(ann);
    // The uploads of progress and wallet wait for the player's data, as after a sign-in.
    bool arrived = false;
    SolitaireCommandsService::getMeData([&arrived] { arrived = true; });
    ASSERT_TRUE(runUntil([&arrived] { return arrived; }));
}

void GameFlowTest::TearDown()
{
    GameFlowView::installed() = _installed;
    GamesTable::TearDown();
}

std::shared_ptr<GameModel> GameFlowTest::soloGame()
{
    bool made = false;
    SolitaireCommandsService::putNewMatchSinglePlayer([&made] { made = true; });
    EXPECT_TRUE(runUntil([&made] { return made; }));
    const auto solo = SolitaireModel::currentGameModel();
    EXPECT_TRUE(solo && !solo->isMultiPlayer());
    toHead(*solo);
    return solo;
}

std::shared_ptr<GameModel> GameFlowTest::offlineSoloGame()
{
    // Taken from the local game models without a match request, unlike soloGame().
    const auto solo = SolitaireModel::gameModels()->getSinglePlayerGame();
    SolitaireModel::currentGameModel() = solo;
    toHead(*solo);
    return solo;
}

void GameFlowTest::toHead(GameModel& game)
{
    game.setMyMoveIndex(game.gameBlob().moveHead);
}

std::shared_ptr<GameModel> GameFlowTest::twoPlayerGame()
{
    const auto twoPlayer = game(matchId);
    SolitaireModel::currentGameModel() = twoPlayer;
    toHead(*twoPlayer);
    return twoPlayer;
}

std::string GameFlowTest::text(const std::string& key)
{
    return common::Localization::getString(key);
}

} // namespace quor::solitaire::test
