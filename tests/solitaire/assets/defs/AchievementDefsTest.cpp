/*
 * Feeds a pair of small XML documents, one of rules and one of decks, to the achievement holder
 * and checks what it holds afterwards. An in-memory loader stands between them and either answers
 * inside the request or stores the answer until a test releases it, so the order of arrival is
 * under test control. Completion is counted through the callback given to `create`, which should
 * run once both files have been answered, whether they were good or bad.
 */
#include "solitaire/assets/defs/AchievementDefs.h"
#include "engine/serial/Xml.h"
#include "solitaire/model/DeckPuzzleModel.h"

#include <gtest/gtest.h>
#include <map>

namespace quor::solitaire {
namespace {

// The last rule repeats the first id with one more parameter, and `bare` leaves out both `params`
// and `per`, so the tests can see which duplicate a lookup returns and what a left-out attribute
// reads as.
constexpr const char* rulesXml = R"(<achievementdefs>
    <achievementdef id="plantCARD" params="CARD" per="GAME" on="PLANT"/>
    <achievementdef id="scoreNPointsInTurn" params="N" per="TURN" on="SCORE"/>
    <achievementdef id="scoreNPointsInGame" params="N" per="GAME" on="SCORE"/>
    <achievementdef id="bare" on="SCORE"/>
    <achievementdef id="plantCARD" params="CARD,SUIT" on="PLANT"/>
</achievementdefs>)";

// The comment node between the decks must not be counted: the second deck is expected at index 1.
constexpr const char* decksXml = R"(<achievements>
    <openingCutscene id="cutscene_opening"/>
    <deck id="c01_deck" cutscene="cut1"><piece achievementId="plantCARD" params="2"/></deck>
    <!-- a comment between decks -->
    <deck id="c02_deck"><piece achievementId="bare"/><piece achievementId="bare"/></deck>
</achievements>)";

/// Data files held in memory, answered at once or only when released.
class HeldDataFiles : public common::IDataFileLoader {
public:
    std::map<std::string, std::string> files;
    bool deferred = false;
    std::vector<std::function<void()>> waiting;

    void getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed) override
    {
        // The id and both callbacks are captured by value because a deferred answer runs after
        // `getDataFile` has returned. The map is searched only when the answer runs.
        auto answer = [this, id, onLoaded, onFailed] {
            const auto found = files.find(id);
            if (found == files.end()) {
                onFailed("no file " + id);
                return;
            }
            onLoaded(serial::XmlDocument::parse(found->second).root());
        };
        if (deferred) {
            waiting.push_back(answer);
            return;
        }
        answer();
    }
};

std::shared_ptr<HeldDataFiles> bothFiles()
{
    auto files = std::make_shared<HeldDataFiles>();
    files->files = {{"achievementdefs", rulesXml}, {"achievements", decksXml}};
    return files;
}

TEST(AchievementDefs, ReadsRulesAndDecksAndCompletesInsideCreateWhenBothAreAtHand)
{
    int completions = 0;
    const auto defs = create<AchievementDefs>(bothFiles(), [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(defs->error());

    ASSERT_EQ(defs->defs.size(), 5u) << "a repeated rule stays twice in the list";
    // Lookup by id gives the later of two rules with the same id, here the one with two
    // parameters.
    EXPECT_EQ(defs->getAchievementDef("plantCARD")->params, (std::vector<std::string>{"CARD", "SUIT"}));
    // A left-out `params` reads as a list holding one empty string, not as an empty list.
    EXPECT_EQ(defs->getAchievementDef("bare")->params, std::vector<std::string>{""});
    EXPECT_FALSE(defs->getAchievementDef("nothing"));

    const auto score = defs->getAchievementDefsForEventType(AchievementEvents::ON_SCORE);
    EXPECT_EQ(score.size(), 3u);
    EXPECT_TRUE(score.contains("scoreNPointsInTurn"));
    EXPECT_TRUE(defs->getAchievementDefsForEventType("NOTHING").empty());

    EXPECT_EQ(defs->openingCutscene, "cutscene_opening");
    ASSERT_EQ(defs->decks.size(), 2u);
    EXPECT_EQ(defs->decks[1]->deckIndex, 1);
    EXPECT_EQ(defs->getAchievementDeck("c02_deck"), defs->decks[1]);
    EXPECT_EQ(defs->getAchievementDeck("c01_deck")->puzzlePieces.size(), 1u);
    EXPECT_FALSE(defs->getAchievementDeck("c09_deck"));
}

TEST(AchievementDefs, WaitsForTheSecondFileWhicheverArrivesLast)
{
    auto files = bothFiles();
    files->deferred = true;
    int completions = 0;
    const auto defs = create<AchievementDefs>(files, [&] { ++completions; });
    ASSERT_EQ(files->waiting.size(), 2u);

    // Answers are stored in the order of the requests. Running the second first fills the decks,
    // yet completion has to wait for the rules.
    files->waiting[1]();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(defs->decks.size(), 2u);
    files->waiting[0]();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(defs->isComplete());
}

TEST(AchievementDefs, ALateFileForADisposedHolderIsDropped)
{
    auto files = bothFiles();
    files->deferred = true;
    int completions = 0;
    auto defs = create<AchievementDefs>(files, [&] { ++completions; });
    // The answers still hold callbacks made for this holder. Running them after it is disposed and
    // this reference dropped must neither complete nor crash.
    defs->dispose();
    defs.reset();
    Graveyard::release();
    for (const auto& answer : files->waiting) {
        answer();
    }
    EXPECT_EQ(completions, 0);
}

TEST(AchievementDefs, AMissingOrMalformedFileIsReportedAndStartUpGoesOn)
{
    auto files = bothFiles();
    // A deck without a piece makes the file malformed. That sets the error and leaves the decks
    // empty, but the rules still load and completion still runs.
    files->files["achievements"] = R"(<achievements><deck id="c01_deck"/></achievements>)";
    int completions = 0;
    const auto defs = create<AchievementDefs>(files, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(defs->error());
    EXPECT_TRUE(defs->decks.empty());
    EXPECT_EQ(defs->defs.size(), 5u);

    files->files.erase("achievementdefs");
    const auto noRules = create<AchievementDefs>(files, [&] { ++completions; });
    // The counter is shared by both holders, so 2 means one completion for each.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(noRules->defs.empty());
    EXPECT_NE(noRules->error()->find("achievementdefs"), std::string::npos);
}

TEST(AchievementDefs, AMalformedDecksFileLeavesTheDecksAlreadyHeld)
{
    const auto defs = create<AchievementDefs>(bothFiles());
    // A refused read returns false and must not have cleared or partly replaced the two decks read
    // before.
    EXPECT_FALSE(defs->readDecks(serial::XmlDocument::parse("<achievements><deck id=\"x\"/></achievements>").root()));
    EXPECT_EQ(defs->decks.size(), 2u);
    EXPECT_TRUE(defs->getAchievementDeck("c01_deck"));
}

} // namespace
} // namespace quor::solitaire
