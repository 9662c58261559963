/*
 * Checks how achievement progress is counted, scored, saved and moved from deck to deck. The model
 * reaches the decks, the wallet, the page poster and the scanner only through shared hooks, which
 * the fixture points at its own members before a test builds the model. Tests then drive it with
 * play events or with parsed records, and look at the blob, the posted pages and the change
 * signals.
 */
#include "ModelTestSupport.h"

#include "engine/serial/Errors.h"
#include "engine/serial/Xml.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/ModelText.h"

namespace quor::solitaire::test {
namespace {

/// Three decks of two pieces each, and the pages the model posts.
class Progress : public SignedIn {
protected:
    void SetUp() override
    {
        SignedIn::SetUp();
        const auto document = serial::XmlDocument::parse(R"(<achievements>
            <deck id="c01_deck"><piece achievementId="a"/><piece achievementId="b" multiplayer="true"/></deck>
            <deck id="c02_deck"><piece achievementId="a"/><piece achievementId="b"/></deck>
            <deck id="c03_deck"><piece achievementId="a"/><piece achievementId="b"/></deck></achievements>)");
        const auto root = document.root();
        std::int32_t index = 0;
        for (const auto& deck : root.children("deck")) {
            _decks.push_back(std::make_shared<DeckPuzzleModel>(deck, index++));
        }
        // The hooks are shared by the whole process and capture this fixture, so they must be set
        // before a model is made and cleared in TearDown, or they would point at a dead object.
        auto& hooks = AchievementsModel::hooks();
        hooks.decks = [this] { return &_decks; };
        hooks.postAchievementPage = [this](const std::string& url) { _posted.push_back(url); };
        hooks.pagesBaseUrl = [] { return std::string("http://pages/"); };
        hooks.coins = [this] { return _coins; };
        hooks.forceFullScan = [this] { ++_scans; };
    }
    void TearDown() override
    {
        AchievementsModel::hooks() = {};
        SignedIn::TearDown();
    }

    AchievementsModel::Decks _decks;
    std::vector<std::string> _posted;
    std::int32_t _coins = 0;
    int _scans = 0;
};

TEST_F(Progress, StartsOnTheFirstDeckWithNothingCounted)
{
    AchievementsModel progress;
    EXPECT_EQ(_scans, 1);
    EXPECT_TRUE(progress.isFirstTime());
    // Statistics are made on demand: the list is empty until the completion of deck 0 is read, and
    // then holds one entry.
    EXPECT_TRUE(progress.blob->deckStats().empty());
    EXPECT_FALSE(progress.getDeckCompletion(0, 0));
    EXPECT_EQ(progress.blob->deckStats().size(), 1U);
    EXPECT_EQ(progress.getCombinedScore(), 0);
    EXPECT_TRUE(progress.getAnySoloAchievementsPending());
}

TEST_F(Progress, MovesToTheNextDeckWhenTheLastPieceIsDone)
{
    AchievementsModel progress;
    ModelText::install([](const std::string& id) { return id == "c01--title" ? "The First Deck!" : id; });
    int changes = 0, deckChanges = 0;
    progress.onChange.add([&changes] { ++changes; });
    progress.onDeckChange.add([&deckChanges] { ++deckChanges; });
    progress.setDeckCompletion(0, 0, 2);
    progress.setDeckCompletion(0, 1, 2);
    EXPECT_EQ(progress.blob->deckIndex, 1);
    // Each finished piece posts its page, and the last one also posts the deck's. Names come from
    // the localized text plus a number counted from 1. Only the title is translated here, so the
    // pieces fall back to their text ids.
    EXPECT_EQ(_posted,
        (std::vector<std::string>{"http://pages/c01_0_begin_01.html", "http://pages/c01_1_begin_02.html",
            "http://pages/the_first_deck_1.html"}));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(deckChanges, 1);
    EXPECT_TRUE(progress.getDeckCompletion(0, 5)) << "every piece of a deck behind counts as done";
    EXPECT_TRUE(progress.isDeckLocked(2));
    EXPECT_FALSE(progress.isDeckLocked(1));

    // Deck 0 is already behind, so finishing its last piece again would lead to deck 1, which is
    // the current one. The step is refused and logged.
    progress.setDeckCompletion(0, 1, 2);
    EXPECT_EQ(progress.blob->deckIndex, 1);
    EXPECT_TRUE(logged("BadDeckIndex current: 1 new: 1"));
    ModelText::install(nullptr);
}

TEST_F(Progress, PacksDeckPiecesAndCoinsIntoOneScore)
{
    AchievementsModel progress;
    progress.parse(1, json(R"({"deckIndex":2,"deckStats":[{},{},{"deckCompletion":{"0":true,"1":true,"5":true}}]})"));
    _coins = 1000;
    const auto score = progress.getCombinedScore();
    // The deck sits from bit 22 up, the finished pieces in the four bits from 18, and the coins
    // below. Flag 5 names no piece of a two-piece deck, so only 2 are counted. Coins are packed
    // coarsely and read back lower: 1000 is stored as 55 and returns as 967, and 100 returns as
    // 90.
    EXPECT_EQ(score, (2 << 22) + (2 << 18) + 55);
    EXPECT_EQ(AchievementsBlob::combineScore(2, 3, 1000), 9175095);
    EXPECT_EQ(AchievementsBlob::getDeckFromCombinedScore(9175095), 2);
    EXPECT_EQ(AchievementsBlob::getNumCompletedFromCombinedScore(9175095), 3);
    EXPECT_EQ(AchievementsBlob::getCoinsFromCombinedScore(9175095), 967);
    EXPECT_EQ(AchievementsBlob::getCoinsFromCombinedScore(AchievementsBlob::combineScore(0, 0, 100)), 90);

    // Index 3 lies past the last of the three decks. The getter holds at 2, while the score
    // carries the 3, so finishing everything still ranks higher.
    progress.parse(2, json(R"({"deckIndex":3})"));
    EXPECT_EQ(progress.getDeckIndex(), 2) << "all decks done: the last one stays current";
    EXPECT_EQ(AchievementsBlob::getDeckFromCombinedScore(progress.getCombinedScore()), 3);
}

TEST_F(Progress, CountsPlayIntoTheCurrentDeckAndTwoPlayerGamesTwice)
{
    AchievementsModel progress;
    progress.onRetire("011", "1", true);
    progress.onRetire("011", "1", false);
    progress.onPlant("023", "3", false);
    progress.onWin(THEM, true);
    progress.onWin(THEM, false);
    progress.onGame(true);
    progress.onScore(40, true);
    progress.onGem("2", false);
    // Asking with false gives the total of both kinds of game, and with true only the two-player
    // part. One retire of each kind therefore reads as 2 and 1.
    EXPECT_EQ(progress.getNumberRetires("011", false), 2);
    EXPECT_EQ(progress.getNumberRetires("011", true), 1);
    EXPECT_EQ(progress.getNumberRetiresOfSuit("1", false), 2);
    EXPECT_EQ(progress.getNumberPlantsOfSuit("3", true), 0);
    EXPECT_EQ(progress.getWinsThisDeckWith(THEM), 2);
    EXPECT_EQ(progress.getWinsAllTime(true), 1);
    EXPECT_EQ(progress.getStreak(false), 2);
    progress.onLose(THEM, false);
    EXPECT_EQ(progress.getStreak(false), 0);
    EXPECT_EQ(progress.getStreakWith(THEM), 0);
    EXPECT_EQ(progress.getStreakWith(std::nullopt), 0);
    EXPECT_EQ(progress.getScoreAllTime(true), 40);
    EXPECT_EQ(progress.getGamesPlayedThisDeck(false), 1);
    EXPECT_EQ(progress.getGemCount("2", false), 1);
    progress.setTutorialCompleted(AchievementsModel::TUTORIALID_FUX_gems);
    EXPECT_EQ(progress.blob->toValue().get("tutorials").get("fux_gems").toBool(), true);
}

TEST_F(Progress, KeepsTheCurrentDeckWhenCleaningAndRestartsADeck)
{
    AchievementsModel progress;
    // Decks before index 2 lose their detailed marks when parsed but keep totals such as numWins.
    // The current deck and later ones are left as they came.
    progress.parse(1, json(R"({"deckIndex":2,"deckStats":[{"plants":{"011":1},"numWins":4},{"plants":{"011":2}},
        {"deckCompletion":{"0":true}},{"plants":{"011":3}}]})"));
    const auto& stats = progress.blob->deckStats();
    EXPECT_TRUE(stats[0]->plants.counts.empty());
    EXPECT_EQ(stats[0]->numWins, 4);
    EXPECT_TRUE(stats[1]->plants.counts.empty());
    EXPECT_EQ(stats[3]->plants.get("011"), 3) << "a later deck viewed early keeps its marks";

    progress.parse(2, json(R"({"deckStats":[{"numWins":5}]})"));
    EXPECT_EQ(progress.blob->deckStats().size(), 4U) << "entries past the received list stay";
    EXPECT_EQ(progress.blob->deckStats()[0]->numWins, 5);

    // The first call finds a finished piece on deck 2, so it restarts that deck and drops entry 3.
    // The second finds nothing done there, so it steps back to deck 1, drops entry 2 and clears
    // the pieces of deck 1.
    progress.clearCurrentAchievement();
    EXPECT_EQ(progress.blob->deckIndex, 2) << "a piece is done here";
    EXPECT_EQ(progress.blob->deckStats().size(), 3U);
    progress.clearCurrentAchievement();
    EXPECT_EQ(progress.blob->deckIndex, 1);
    EXPECT_EQ(progress.blob->deckStats().size(), 2U);
    EXPECT_TRUE(progress.blob->deckStats()[1]->deckCompletion.flags.empty());
}

TEST_F(Progress, RefusesABadRecordWhole)
{
    AchievementsModel progress;
    progress.parse(1, json(R"({"deckIndex":1,"totalWins":3})"));
    const auto before = progress.blob->toJson();
    // Each record puts a good totalWins before its bad field, so a parser that wrote fields as it
    // read them would leave 9 behind. The last two fail on the range of the index, not on its
    // type.
    for (const char* bad : {R"({"totalWins":9,"deckStats":5})", R"({"totalWins":9,"deckStats":[{},7]})",
             R"({"totalWins":9,"deckStats":[{"plants":[1]}]})", R"({"totalWins":9,"tutorials":"x"})",
             R"({"totalWins":9,"deckIndex":2147483647})", R"({"totalWins":9,"deckIndex":-1})"}) {
        EXPECT_THROW(progress.parse(2, json(bad)), serial::FieldError) << bad;
        EXPECT_EQ(progress.blob->toJson(), before) << bad;
    }
    EXPECT_THROW(progress.blob->getDeckStats(AchievementsBlob::MAX_DECK_INDEX + 1), std::out_of_range);
}

} // namespace
} // namespace quor::solitaire::test
