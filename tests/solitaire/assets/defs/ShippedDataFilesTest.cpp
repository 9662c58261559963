/*
 * Loads the real data files from the source tree and checks that they agree with each other and
 * with the code that reads them. The fixture turns a file id into a root element, a typed record
 * list or a set of text keys, and the tests compare quests with rules, texts with keys, and odds
 * with the draws made from them. Several expectations are exact counts or positions, so adding,
 * removing or reordering records in the data means changing them here too.
 */
#include "common/assets/ContentFolderDataFiles.h"
#include "common/assets/defs/DefList.h"
#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/assets/defs/CoinPurchaseDef.h"
#include "solitaire/assets/defs/GemPurchaseDef.h"
#include "solitaire/assets/defs/SlotMachineDef.h"
#include "solitaire/assets/defs/TutorialDef.h"
#include "solitaire/model/DeckPuzzleModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace quor::solitaire {
namespace {

/// The data files of the content sources, read as the game reads them.
class ShippedDataFiles : public testing::Test {
protected:
    // The path starts at the source folder given by the build, so edits to the content are tested
    // without copying them first.
    std::shared_ptr<common::IDataFileLoader> _files
        = std::make_shared<common::ContentFolderDataFiles>(std::filesystem::path(QUOR_SOURCE_DIR) / "content" / "data");

    // Works only with a loader that answers before `getDataFile` returns, since the result is
    // captured by reference and returned right after. A failed load marks the test as failed and
    // returns an empty element, and the test runs on.
    serial::XmlElement root(const std::string& id) const
    {
        serial::XmlElement found;
        _files->getDataFile(
            id, [&](const serial::XmlElement& element) { found = element; },
            [](const std::string& reason) { ADD_FAILURE() << reason; });
        return found;
    }

    // Keeps the order of the file, which later checks by position rely on. A record of another
    // type would be stored as null by the cast. The id in the failure message is that of the file.
    template <class T> std::vector<std::shared_ptr<T>> records(const std::string& id) const
    {
        const common::DefList list(common::DefClass::of<T>(), root(id));
        std::vector<std::shared_ptr<T>> typed;
        for (const auto& record : list.list()) {
            typed.push_back(std::dynamic_pointer_cast<T>(record));
            EXPECT_FALSE(record->id.empty()) << id;
        }
        return typed;
    }

    // Keys with an empty or left-out text are skipped, so a quest whose text was never filled in
    // fails just like one whose key does not exist.
    std::set<std::string> stringKeys() const
    {
        std::set<std::string> keys;
        for (const auto& def : root("strings").children("def")) {
            if (!def.attribute("value").value_or("").empty()) {
                keys.insert(def.attribute("id").value_or(""));
            }
        }
        return keys;
    }
};

TEST_F(ShippedDataFiles, EveryQuestOfEveryDeckNamesAKnownRuleWithOneValuePerParameter)
{
    const auto defs = create<AchievementDefs>(_files);
    ASSERT_TRUE(defs->isComplete());
    // The error is dereferenced only when the assertion fails, which is when it holds a value.
    ASSERT_FALSE(defs->error()) << *defs->error();
    EXPECT_EQ(defs->defs.size(), 43u);
    std::set<std::string> ids;
    for (const auto& rule : defs->defs) {
        // The reader keeps repeated rules, so uniqueness has to be checked here: `second` is false
        // when the id was already in the set.
        EXPECT_TRUE(ids.insert(rule->id).second) << rule->id;
        EXPECT_FALSE(rule->on.empty()) << rule->id;
        EXPECT_FALSE(rule->per.empty()) << rule->id;
    }
    EXPECT_EQ(defs->getAchievementDefsForEventType(AchievementEvents::ON_SCORE).size(), 4u);

    EXPECT_EQ(defs->openingCutscene, "cutscene_opening");
    ASSERT_FALSE(defs->decks.empty());
    const auto keys = stringKeys();
    for (const auto& deck : defs->decks) {
        EXPECT_TRUE(keys.contains(deck->titleStringId())) << deck->id;
        // A deck may have only these numbers of pieces; three or five, for instance, would fail.
        const std::set<std::int32_t> gridSizes{2, 4, 6, 9};
        EXPECT_TRUE(gridSizes.contains(deck->numAchievements())) << deck->id;
        for (const auto& piece : deck->puzzlePieces) {
            SCOPED_TRACE(deck->id + " piece " + std::to_string(piece->index));
            const auto rule = defs->getAchievementDef(piece->achievementId);
            ASSERT_TRUE(rule) << piece->achievementId;
            // Values belong to parameters by position, so the counts must match. A rule without
            // parameters still counts one, the empty string, and its piece must then count one
            // too.
            EXPECT_EQ(piece->params.size(), rule->params.size());
            EXPECT_FALSE(piece->getArt().empty());
            EXPECT_GT(piece->cost, 0);
            // Each piece needs three texts of its own, all present and not empty.
            for (const auto& key : {piece->beginTextId(), piece->requirementsTextId(), piece->rewardTextId()}) {
                EXPECT_TRUE(keys.contains(key)) << key;
            }
        }
    }
}

TEST_F(ShippedDataFiles, TheFirstDeckOpensWithTheTwoQuestsTheFirstGameTeaches)
{
    const auto defs = create<AchievementDefs>(_files);
    ASSERT_FALSE(defs->decks.empty());
    // Both the order of the pieces and the order of their values are fixed here. Swapping the two
    // quests in the data would fail although each would still be valid.
    const auto& pieces = defs->decks[0]->puzzlePieces;
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->achievementId, "plantCARDofSUIT");
    EXPECT_EQ(pieces[0]->params, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(pieces[1]->achievementId, "retireCARDofSUIT");
    EXPECT_EQ(pieces[1]->params, (std::vector<std::string>{"1", "1"}));
    for (const auto& piece : {pieces[0], pieces[1]}) {
        EXPECT_FALSE(piece->multiplayer);
        EXPECT_FALSE(piece->hasGemRequirement());
    }
}

TEST_F(ShippedDataFiles, ThePacksAndTablesAreCompleteAndInStoreOrder)
{
    const auto coins = records<CoinPurchaseDef>("coinpurchases");
    ASSERT_EQ(coins.size(), 5u);
    // The first record is a pack that is kept out of the store, so positions here count all packs
    // and not just those on display.
    EXPECT_EQ(coins[0]->id, "small_with_gem");
    EXPECT_FALSE(coins[0]->isInStore());
    EXPECT_EQ(coins[4]->label, "King Size");
    for (const auto& pack : coins) {
        EXPECT_GT(pack->price, 0) << pack->id;
        EXPECT_GT(pack->amount, 0) << pack->id;
        EXPECT_FALSE(pack->icon.empty()) << pack->id;
    }

    const auto gems = records<GemPurchaseDef>("gempurchases");
    ASSERT_EQ(gems.size(), 9u);
    for (const auto& pack : gems) {
        // A pack may consist of fixed contents, random draws or both, but together they must give
        // the buyer at least one item.
        const auto fixed = pack->clubs + pack->diamonds + pack->hearts + pack->spades + pack->lives;
        EXPECT_GT(fixed + pack->randomDraws(), 0) << pack->id;
        EXPECT_GT(pack->price, 0) << pack->id;
        // Compares the flag with a condition, so it checks both that this pack is on sale and that
        // no other one is.
        EXPECT_EQ(pack->sale, pack->id == "gembag_5") << pack->id;
        EXPECT_FALSE(pack->label.empty()) << pack->id;
    }
    EXPECT_EQ(gems[4]->randomDraws(), 1);
    EXPECT_EQ(gems[6]->randomDraws(), 32);

    const auto outcomes = records<SlotMachineDef>("slotmachine");
    ASSERT_EQ(outcomes.size(), 6u);
    int free = 0;
    int paid = 0;
    for (const auto& outcome : outcomes) {
        free += outcome->oddsFreeSpin;
        paid += outcome->oddsPayedSpin;
        EXPECT_EQ(outcome->playVfx, 1);
        EXPECT_FALSE(outcome->message.empty());
    }
    // These totals are the upper ends of the two draw ranges. Odds that add up to less would leave
    // draws near the top without an outcome; the draw of 39.5 below must still land on the last
    // record.
    EXPECT_EQ(free, 40);
    EXPECT_EQ(paid, 32);
    EXPECT_EQ(SlotMachineDef::pick(outcomes, 39.5, true)->id, "5");

    const auto bubbles = records<TutorialDef>("tutorials");
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[1]->strId, "tut_multiplayer");

    // This file has a root and a comment but no records, which must read as an empty list and not
    // as a failure.
    const common::DefList empty(common::DefClass::of<TutorialDef>(), root("default"));
    EXPECT_TRUE(empty.list().empty());
    EXPECT_FALSE(empty.comment.empty());
}

} // namespace
} // namespace quor::solitaire
