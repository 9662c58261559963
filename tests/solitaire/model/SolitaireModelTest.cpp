/*
 * Checks the shared registry of models: whether a match or its chat is behind the server, what a
 * sign-out replaces, and how progress is tied to wallet and story. Tests put match m1 into the
 * list, load a game for it at some revision, and let the registry compare the two. The registry
 * outlives each test, so whatever a sign-out does not reset has to be undone by hand.
 */
#include "ModelTestSupport.h"

#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire::test {
namespace {

class Registry : public SignedIn {
protected:
    void SetUp() override
    {
        SignedIn::SetUp();
        // A sign-out gives each test new player models, so that matches and coins of the test
        // before cannot leak in.
        SolitaireModel::onLogout();
    }
    void TearDown() override
    {
        SolitaireModel::onLogout();
        SignedIn::TearDown();
    }

    static std::shared_ptr<MatchModel> listed(const std::string& fields)
    {
        // The fields are pasted after a comma, so they must hold at least one JSON member. A
        // second call merges into the same m1, and what it leaves out keeps its earlier value.
        SolitaireModel::matches()->parse(json(R"([{"id":"m1","players":["FB_me","FB_them"],)" + fields + "}]"));
        return SolitaireModel::matches()->getMatchModel("m1");
    }
    static std::shared_ptr<GameModel> loaded(std::uint32_t revision)
    {
        const auto match = SolitaireModel::matches()->getMatchModel("m1");
        return SolitaireModel::gameModels()->parse(
            revision, json(R"({"id":"m1","version":"0.2.0","gametype":"multiplayer"})"), match);
    }
};

TEST_F(Registry, TellsWhenTheServerHoldsANewerGame)
{
    // The list announces revision 3. With no game loaded m1 is out of date, with revision 3 it is
    // not, and loading 2 afterwards makes it so again, because the revision given last counts even
    // when it is lower.
    listed(R"("status":"inProgress","blobRevisionId":3,"nextturnplayers":["FB_them"])");
    EXPECT_TRUE(SolitaireModel::isMatchOutOfDate("m1"));
    loaded(3);
    EXPECT_FALSE(SolitaireModel::isMatchOutOfDate("m1"));
    loaded(2);
    EXPECT_TRUE(SolitaireModel::isMatchOutOfDate("m1"));
    EXPECT_TRUE(SolitaireModel::isAnyMatchOrConversationOutOfDate());
    EXPECT_FALSE(SolitaireModel::isMatchOutOfDate("elsewhere"));
    EXPECT_FALSE(SolitaireModel::isCurrentMatchOutOfDate()) << "no game on screen";
    SolitaireModel::currentGameModel() = loaded(2);
    EXPECT_TRUE(SolitaireModel::isCurrentMatchOutOfDate());

    listed(R"("status":"done","blobRevisionId":4)");
    EXPECT_FALSE(SolitaireModel::isMatchOutOfDate("m1"));
    // Finished matches are passed over by default. Passing false includes them, and then the
    // loaded 2 is behind the listed 4.
    EXPECT_TRUE(SolitaireModel::isMatchOutOfDate("m1", false));
    EXPECT_FALSE(SolitaireModel::isAnyMatchOrConversationOutOfDate());
}

TEST_F(Registry, NeverCallsAMatchWithoutARecordOutOfDate)
{
    // A blob revision of 0 means the server holds no game record yet, so there is nothing to
    // fetch. That also covers the chat, although five lines are announced and none are loaded.
    listed(R"("status":"inProgress","blobRevisionId":0,"conversationMessageCount":5)");
    EXPECT_FALSE(SolitaireModel::isMatchOutOfDate("m1", false));
    loaded(0);
    EXPECT_FALSE(SolitaireModel::isMatchOutOfDate("m1", false));
    EXPECT_FALSE(SolitaireModel::isConversationOutOfDate("m1"));
}

TEST_F(Registry, CountsChatLinesBehindAndUnread)
{
    listed(R"("status":"inProgress","blobRevisionId":1,"conversationMessageCount":5,"nextturnplayers":["FB_them"],
              "playersState":{"FB_me":{"readmessageindex":4}})");
    EXPECT_FALSE(SolitaireModel::isConversationOutOfDate("m1")) << "no game loaded";
    // Unread lines come from the match record alone: 5 announced less 4 read is 1, before a game
    // is loaded and also after seven lines have arrived. Being out of date compares the loaded
    // lines with the announced 5, so three are too few and seven are enough.
    EXPECT_EQ(SolitaireModel::getUnreadMessageCount("m1"), 1);
    auto game = loaded(1);
    for (int i = 0; i < 3; ++i) {
        game->recieveMessage(i, THEM, "hi", 1000.0 * i);
    }
    EXPECT_TRUE(SolitaireModel::isConversationOutOfDate("m1"));
    for (int i = 3; i < 7; ++i) {
        game->recieveMessage(i, THEM, "hi", 1000.0 * i);
    }
    EXPECT_FALSE(SolitaireModel::isConversationOutOfDate("m1"));
    EXPECT_EQ(SolitaireModel::getUnreadMessageCount("m1"), 1);

    listed(R"("matchmakingmode":"singleplayer","conversationMessageCount":50)");
    EXPECT_FALSE(SolitaireModel::isConversationOutOfDate("m1"));
}

TEST_F(Registry, ASignOutReplacesThePlayersModelsButNotTheStory)
{
    const auto story = std::make_shared<AchievementDefs>();
    SolitaireModel::achievementDefs() = story;
    SolitaireModel::airplaneMode() = true;
    listed(R"("status":"inProgress")");
    SolitaireModel::currentGameModel() = loaded(1);
    SolitaireModel::singlePlayerGame() = SolitaireModel::currentGameModel();
    SolitaireModel::currency()->earnCoins(10);
    // Holding the old wallet keeps it alive past the sign-out, so the test can see that it was
    // disposed and not just replaced.
    const auto oldWallet = SolitaireModel::currency();

    SolitaireModel::onLogout();
    EXPECT_EQ(SolitaireModel::currentGameModel(), nullptr);
    EXPECT_EQ(SolitaireModel::singlePlayerGame(), nullptr);
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
    EXPECT_FALSE(SolitaireModel::gameModels()->hasGame("m1"));
    EXPECT_EQ(SolitaireModel::currency()->getNumCoins(), 0);
    EXPECT_TRUE(oldWallet->isDisposed());
    EXPECT_EQ(SolitaireModel::achievementDefs(), story);
    EXPECT_TRUE(SolitaireModel::airplaneMode());
    // The sign-out in TearDown leaves these two alone, so they would carry over into later tests.
    SolitaireModel::achievementDefs().reset();
    SolitaireModel::airplaneMode() = false;
}

TEST_F(Registry, ConnectsProgressToTheWalletAndTheStory)
{
    SolitaireModel::connectModels();
    SolitaireModel::currency()->earnCoins(1000);
    SolitaireModel::achievements()->parse(0, json(R"({"deckIndex":2})"));
    // The coins arrive through the hook from the wallet: 1000 is packed coarsely and reads back as
    // 967.
    EXPECT_EQ(AchievementsBlob::getCoinsFromCombinedScore(SolitaireModel::achievements()->getCombinedScore()), 967);
    EXPECT_EQ(SolitaireModel::achievements()->getDeckIndex(), 0) << "no story loaded: no deck beyond the first";
    AchievementsModel::hooks() = {};
}

} // namespace
} // namespace quor::solitaire::test
