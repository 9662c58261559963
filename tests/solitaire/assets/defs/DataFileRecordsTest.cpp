/*
 * Parses short XML snippets into typed records and checks the values each kind of record gives for
 * attributes that are present, left out or extreme. Most tests go through one helper that builds a
 * record list for the wanted class, while the map test parses a single record directly so that it
 * can also turn it back into a value. The slot machine test depends on record order, since its
 * choice adds up odds from the first record on.
 */
#include "common/assets/defs/DefList.h"
#include "engine/serial/Xml.h"
#include "solitaire/assets/defs/CoinPurchaseDef.h"
#include "solitaire/assets/defs/GemPurchaseDef.h"
#include "solitaire/assets/defs/MapDef.h"
#include "solitaire/assets/defs/SlotMachineDef.h"
#include "solitaire/assets/defs/TutorialDef.h"

#include <cmath>
#include <gtest/gtest.h>

namespace quor::solitaire {
namespace {

// The class passed in decides which record type each element becomes, and `getAs` then has to ask
// for that same type. The snippets use different root names, as only the records inside matter
// here.
common::DefList list(common::DefClass defClass, const std::string& xml)
{
    return common::DefList(std::move(defClass), serial::XmlDocument::parse(xml).root());
}

TEST(CoinPurchaseDef, IsInTheStoreUnlessSaidAndOnSaleWhenItShowsASaving)
{
    const auto packs = list(common::DefClass::of<CoinPurchaseDef>(), R"(<c>
        <def id="plain" price=".99" amount="120"/><def id="sale" save="10%" instore="FALSE"/></c>)");
    const auto plain = packs.getAs<CoinPurchaseDef>("plain");
    EXPECT_DOUBLE_EQ(plain->price, 0.99);
    EXPECT_EQ(plain->amount, 120);
    EXPECT_TRUE(plain->isInStore());
    EXPECT_FALSE(plain->isOnSale());
    const auto sale = packs.getAs<CoinPurchaseDef>("sale");
    EXPECT_FALSE(sale->isInStore());
    EXPECT_TRUE(sale->isOnSale());
    // A price left out is NaN rather than 0, so it can't be mistaken for a free pack, and ordered
    // comparisons with it are false.
    EXPECT_TRUE(std::isnan(sale->price));
}

TEST(GemPurchaseDef, DrawsTheWholePartOfItsWeightsAndFixesUnsetOnesToZero)
{
    // Draws are the sum of the weights cut to a whole number: four times 0.25 gives 1, and 1.7 +
    // 0.2 = 1.9 also gives 1. The weight of 1e300 checks that a sum far outside the integer range
    // is held to a bound.
    const auto packs = list(common::DefClass::of<GemPurchaseDef>(), R"(<g>
        <def id="one" clubs_random="0.25" diamonds_random="0.25" hearts_random="0.25" spades_random="0.25"/>
        <def id="fixed" spades="4"/><def id="odd" clubs_random="1.7" lives_random="0.2"/>
        <def id="huge" clubs_random="1e300"/></g>)");
    auto one = packs.getAs<GemPurchaseDef>("one");
    EXPECT_EQ(one->randomDraws(), 1);
    EXPECT_TRUE(std::isnan(one->lives_random));
    // Before the fix-up an unset weight is NaN, though it already counts as nothing in the draws.
    // The fix-up changes it to 0 and leaves set weights alone.
    one->fixupData();
    EXPECT_EQ(one->lives_random, 0);
    EXPECT_EQ(one->clubs_random, 0.25);
    EXPECT_EQ(packs.getAs<GemPurchaseDef>("fixed")->randomDraws(), 0);
    EXPECT_EQ(packs.getAs<GemPurchaseDef>("odd")->randomDraws(), 1);
    EXPECT_LE(packs.getAs<GemPurchaseDef>("huge")->randomDraws(), 10000);
}

TEST(SlotMachineDef, PicksTheFirstOutcomeWhoseRunningChanceReachesTheDraw)
{
    const auto outcomes = list(common::DefClass::of<SlotMachineDef>(), R"(<s>
        <def id="0" oddsFreeSpin="6" oddsPayedSpin="5"/><def id="1" oddsFreeSpin="6" oddsPayedSpin="5"/>
        <def id="2" oddsFreeSpin="6" oddsPayedSpin="5"/><def id="3" oddsFreeSpin="8" oddsPayedSpin="6"/>
        <def id="4" oddsFreeSpin="6" oddsPayedSpin="5"/><def id="5" oddsFreeSpin="8" oddsPayedSpin="6"/></s>)");
    std::vector<std::shared_ptr<SlotMachineDef>> ordered;
    for (const auto& record : outcomes.list()) {
        ordered.push_back(std::dynamic_pointer_cast<SlotMachineDef>(record));
    }
    // The free odds add up to 6, 12, 18, 26, 32, 40 and the paid ones to 5, 10, 15, 21, 26, 32. A
    // free draw of 6.5 passes 6 and stops at 12, which is id 1. A paid draw of 32 equals the last
    // sum and still counts as reached, giving id 5.
    const std::tuple<double, bool, const char*> cases[]
        = {{39.5, true, "5"}, {0, true, "0"}, {6.5, true, "1"}, {32, false, "5"}, {12, false, "2"}};
    for (const auto& [draw, free, id] : cases) {
        const auto picked = SlotMachineDef::pick(ordered, draw, free);
        ASSERT_TRUE(picked) << draw;
        EXPECT_EQ(picked->id, id) << draw;
    }
    // A draw above the total, 40 for free spins and 32 for paid ones, reaches no outcome and gives
    // null.
    EXPECT_FALSE(SlotMachineDef::pick(ordered, 40.5, true));
    EXPECT_FALSE(SlotMachineDef::pick(ordered, 32.5, false));
}

TEST(MapDef, KeepsTheMapScreensOwnCountsOutOfItsSerialisedForm)
{
    auto slot = std::make_shared<MapDef>();
    slot->parse(serial::XmlDocument::parse(R"(<def id="1_1" x="10.5" y="20" nbrPeoples="3"/>)").root());
    // Set after parsing, so that its absence from the value below can't come from the count being
    // unset.
    slot->nbrPeoples = 2;
    const auto value = slot->fieldTable().toValue(*slot);
    EXPECT_EQ(value.get("x").toNumber(), 10.5);
    EXPECT_TRUE(value.get("nbrPeoples").isUndefined());
    EXPECT_TRUE(value.get("index").isUndefined());
    // A coordinate left out of the XML is written as 0, not as NaN.
    EXPECT_EQ(value.get("thumbx").toNumber(), 0);
}

TEST(TutorialDef, ReadsItsTextKeyAndOffsets)
{
    const auto bubbles
        = list(common::DefClass::of<TutorialDef>(), R"(<t><def id="default" strId="tut_default" x="4" y="-2"/></t>)");
    const auto bubble = bubbles.getAs<TutorialDef>("default");
    EXPECT_EQ(bubble->strId, "tut_default");
    EXPECT_EQ(bubble->x, 4);
    EXPECT_EQ(bubble->y, -2);
}

} // namespace
} // namespace quor::solitaire
