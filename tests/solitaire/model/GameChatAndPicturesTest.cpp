/*
 * Checks the chat lines and per-player flags of a two-player game, and the lookups from card and
 * gem names to pictures. Chat lines are stored by their index on the server, with the player's own
 * unsent lines waiting behind the confirmed ones. What counts as "my" or "their" state follows
 * whoever is signed in at the time of the call, so a test changes sides on one game by signing in
 * the other player. The picture lookups are static and need no game.
 */
#include "GameFixture.h"
#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/ui/QuorAtlasImage.h"

namespace quor::solitaire {
namespace {

using testing::ALICE;
using testing::BOB;
using testing::GameTest;

class GameChat : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game = testing::dealtDuel(games);
    }

    GameModels games;
    std::shared_ptr<GameModel> game;
};

TEST_F(GameChat, FetchesFromTheConfirmedLinesSoThatCrossedLinesAreNeitherLostNorShownTwice)
{
    game->recieveMessage(0, BOB, "hi", 1000);
    game->recieveMessage(1, ALICE, "hello", 2000);
    // The own line shows at once but has no place on the server yet, so 3 lines are held and only
    // 2 are confirmed.
    game->appendMyMessage("my move?", 4000);
    EXPECT_EQ(game->getMessageCount(), 3);
    EXPECT_EQ(game->getConfirmedMessageCount(), 2);

    // Bob's line reached the server before mine; the fetch starts at the confirmed count.
    const auto from = game->getConfirmedMessageCount();
    // Index 2 replaces the waiting line with Bob's, and index 3 then brings the own line back as
    // the server has it. A fetch from the full count of 3 would miss Bob's line.
    game->recieveMessage(from, BOB, "wait", 3000);
    game->recieveMessage(from + 1, ALICE, "my move?", 3500);
    game->sortMessages();
    std::vector<std::string> lines;
    for (const auto& line : game->getMessages()) {
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"hi", "hello", "wait", "my move?"}));
    EXPECT_EQ(game->getConfirmedMessageCount(), 4);
}

TEST_F(GameChat, AppendsALinePastTheEndAndCountsUnreadLinesFromTheMatchRecord)
{
    for (int line = 0; line < 3; ++line) {
        game->recieveMessage(line, BOB, "line", line);
    }
    // Index 5 lies past the 3 lines held, so the line is appended as the fourth and no gap is
    // left.
    game->recieveMessage(5, BOB, "fourth", 9);
    EXPECT_EQ(game->getMessageCount(), 4);
    game->matchModel().getMyPlayerState()->readmessageindex = 1;
    // Counts from the total passed in, not from the 4 lines held: 6 - 1 read = 5.
    EXPECT_EQ(game->getUnreadMessageCount(6), 5);
    // A negative index is ignored.
    game->recieveMessage(-1, BOB, "nowhere", 9);
    EXPECT_EQ(game->getMessageCount(), 4);
}

TEST_F(GameChat, SignalsANewReadIndexOnlyWhenItChanges)
{
    int signals = 0;
    game->onNewMessage.add([&](GameModel&) { ++signals; });
    game->setReadMessageIndex(2);
    // The same index again must stay silent, which is why one signal is expected after two calls.
    game->setReadMessageIndex(2);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(game->matchModel().getReadMessageIndex(), 2);
    const auto state = game->getMyPlayerState();
    EXPECT_EQ(state->readmessageindex, 2);
    EXPECT_EQ(state->numturns, 1);
    EXPECT_EQ(state->playerIndex, 0);
    EXPECT_EQ(state->lastupdated, game->gameBlob().lastUpdated);
}

TEST_F(GameChat, KeepsStuckFlagsPerPlayer)
{
    game->setMyStuckState(true);
    // "Our" state needs both players to be stuck, and so far only Alice is.
    EXPECT_FALSE(game->getOurStuckState());
    // The same game seen from the other seat: the flag Alice set is now "their" state.
    testing::signIn(BOB);
    EXPECT_TRUE(game->getTheirStuckState());
    game->setMyStuckState(true);
    EXPECT_TRUE(game->getOurStuckState());
    game->clearStuckState();
    EXPECT_FALSE(game->getMyStuckState());
    EXPECT_FALSE(game->getTheirStuckState());
    // -1 is the default and means that no combined score has been given yet.
    EXPECT_EQ(game->getTheirCombinedScore(), -1);
    game->updateMyCombinedScore(77);
    testing::signIn(ALICE);
    EXPECT_EQ(game->getTheirCombinedScore(), 77);
}

TEST(GamePictures, NamesTheCardPictureOfAQuestText)
{
    // A full card name gives two digits of rank and one of suit: diamonds 1, clubs 2, hearts 3,
    // spades 4, so ten of clubs is "102". An ace may be written A or 1, and case does not matter.
    // A rank without a suit ends in "g", a suit alone gives its letter, and an unknown rank or no
    // name gives nothing.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"A\u2665", "013"},
        {"10\u2663", "102"},
        {"q\u2666", "121"},
        {"1\u2665", "013"},
        {"7", "07g"},
        {"GEM\u2660", "gems"},
        {"gem", "gem"},
        {"WIN", "win"},
        {"\u2663", "c"},
        {"X\u2665", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [name, picture] : cases) {
        EXPECT_EQ(GameModel::getCardIdFromCardName(name), picture) << name.value_or("null");
    }
    EXPECT_EQ(GameModel::getCardImageIdFromName("K\u2660"), "cards_00-134");
}

TEST(GamePictures, FindsGemsByIdAndByName)
{
    // Case is ignored and the "gem_" prefix may be left out; an unknown name gives -1.
    const std::pair<const char*, std::int32_t> names[] = {{"GeM_HeArT", 3}, {"life", 5}, {"diamond", 1}, {"ruby", -1}};
    for (const auto& [name, gemId] : names) {
        EXPECT_EQ(GameModel::getIconGemIndexFromGemName(name), gemId) << name;
    }
    // The number in the picture's name is not the gem id: gem 1 uses icon 4 and gem 3 uses icon 1.
    EXPECT_EQ(GameModel::getIconGemImageIdFromGemId(1), "ingame-icon_gem4");
    EXPECT_EQ(GameModel::getGemNameFromId(4), "spade");
    EXPECT_EQ(GameModel::getGemNameFromId(9), "");
}

TEST(GamePictures, HandOutANewAtlasPictureForEachCardAndGemAsked)
{
    common::AssetManager::setConfig(std::make_shared<common::ConfigDef>());
    const auto king = GameModel::getCardImageFromName("K\u2660");
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->id(), "cards_00-134");
    EXPECT_EQ(GameModel::getCardImageFromName("X\u2665"), nullptr);

    const auto heart = GameModel::getIconGemImageFromGemName("gem_heart");
    const auto again = GameModel::getIconGemImageFromGemId(3);
    ASSERT_NE(heart, nullptr);
    // Two requests for the same gem give two objects, so changing one picture leaves the other
    // alone.
    EXPECT_NE(heart, again);
    EXPECT_EQ(heart->id(), "ingame-icon_gem1");
    EXPECT_EQ(GameModel::getIconGemImageFromGemName("ruby"), nullptr);
    common::AssetManager::setConfig(nullptr);
}

} // namespace
} // namespace quor::solitaire
