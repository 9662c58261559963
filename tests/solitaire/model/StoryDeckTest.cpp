/*
 * Checks how a story deck and its pieces are read from XML, and how ids, picture paths, page names
 * and popup texts are derived from them. Most tests build one deck from a short text and compare
 * the derived names. Text lookup and asset configuration are shared by the process, so a test that
 * installs one removes it at the end.
 */
#include "ModelTestSupport.h"
#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/ui/QuorAtlasImage.h"

#include "engine/serial/Xml.h"
#include "solitaire/assets/defs/AchievementDef.h"
#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/ModelText.h"
#include "solitaire/model/PopupAchievementModel.h"

namespace quor::solitaire::test {
namespace {

DeckPuzzleModel deckOf(const std::string& xml, std::int32_t index = 0)
{
    // The parsed document lives only until this statement ends, so the deck must have taken all it
    // needs while being built.
    return DeckPuzzleModel(serial::XmlDocument::parse(xml).root(), index);
}

TEST(StoryDeck, NamesItsTextsAndPicturesAfterItsId)
{
    // Texts use the part of the id before _deck, while pictures use the whole id with an ending of
    // c, bw or t. The note element is not counted as a piece, and an empty cutscene counts as
    // none.
    auto deck = deckOf(R"(<deck id="c07_deck" cutscene=""><piece/><piece/><piece/><note/></deck>)", 6);
    EXPECT_EQ(deck.titleStringId(), "c07--title");
    EXPECT_EQ(deck.numAchievements(), 3);
    EXPECT_EQ(deck.puzzlePieces[2]->beginTextId(), "c07_2_begin");
    EXPECT_EQ(deck.puzzlePieces[0]->requirementsTextId(), "c07_0_reqires");
    EXPECT_EQ(deck.image(), "achievements/decks/c07_deckc.png");
    EXPECT_EQ(deck.base(), "achievements/decks/c07_deckbw.png");
    EXPECT_EQ(deck.thumb(), "achievements/decks/c07_deckt.png");
    EXPECT_FALSE(deck.hasCutSceneUrl());
    const DeckPuzzleModel temp;
    EXPECT_EQ(temp.id, "temp");
    // The text is split because two question marks followed by a dash form a trigraph, which some
    // language modes turn into a tilde.
    EXPECT_EQ(temp.titleStringId(),
        "ch?"
        "?--title");
}

TEST(StoryDeck, ReadsEachPiecesQuestAsTheFileWritesIt)
{
    // The attributes are read leniently: gem 0 means no gem is needed, "35 coins" gives 35 and "x"
    // gives 0. Only a lower-case "true" makes a piece multiplayer, so "TRUE" does not. Missing
    // params give a list with one empty text, not an empty list.
    auto deck = deckOf(R"(<deck id="c01_deck">
        <piece achievementId="plantCARDofSUIT" params="12,4" gem="0" cost="35 coins" multiplayer="TRUE"
               bg="ui_popup_top_Spades" art="king"/>
        <piece gem="3" cost="x" multiplayer="true"/></deck>)");
    const auto& first = *deck.puzzlePieces[0];
    EXPECT_EQ(first.params, (std::vector<std::string>{"12", "4"}));
    EXPECT_FALSE(first.hasGemRequirement());
    EXPECT_EQ(first.cost, 35);
    EXPECT_FALSE(first.multiplayer);
    EXPECT_EQ(first.bg(), "ingame-ui_popup_top_spades");
    EXPECT_EQ(first.getArtURL(), "achievements/characters/king.png");
    EXPECT_EQ(first.getArtBackURL(), "achievements/characters/king_ol.png");
    EXPECT_EQ(first.iconId(), DeckPuzzlePieceModel::ICON_SOLO);
    const auto& second = *deck.puzzlePieces[1];
    EXPECT_EQ(second.params, std::vector<std::string>{""});
    EXPECT_TRUE(second.hasGemRequirement());
    EXPECT_EQ(second.cost, 0);
    EXPECT_TRUE(second.multiplayer);
    EXPECT_EQ(second.iconId(), DeckPuzzlePieceModel::ICON_TWO_PLAYER);

    common::AssetManager::setConfig(std::make_shared<common::ConfigDef>());
    EXPECT_EQ(first.getPopupHeader()->id(), "ingame-ui_popup_top_spades");
    EXPECT_EQ(second.getIcon()->id(), DeckPuzzlePieceModel::ICON_TWO_PLAYER);
    // Each call makes a new image, so two users never share one.
    EXPECT_NE(second.getIcon(), second.getIcon());
    common::AssetManager::setConfig(nullptr);
}

TEST(StoryDeck, MakesPageNamesFromTheLocalizedTexts)
{
    ModelText::install([](const std::string& id) {
        return id == "c01--title" ? "The First Deck!" : id == "c01_0_begin" ? "Retire the ace." : "?!.";
    });
    auto first = deckOf(R"(<deck id="c01_deck"><piece/></deck>)", 0);
    EXPECT_EQ(first.urlForFacebook(), "the_first_deck_1");
    EXPECT_EQ(first.puzzlePieces[0]->urlForFacebook(), "retire_the_ace_01");
    // Page names keep letters in lower case, turn spaces into underscores and drop punctuation. A
    // title of "?!." leaves nothing, so only the underscore and the number, index 1 plus 1,
    // remain.
    EXPECT_EQ(deckOf(R"(<deck id="c02_deck"/>)", 1).urlForFacebook(), "_2");
    ModelText::install(nullptr);
}

TEST(StoryDeck, RemembersThePiecesOfEachEventType)
{
    auto deck = deckOf(R"(<deck id="c01_deck"><piece achievementId="a"/><piece achievementId="b"/>
        <piece achievementId="a"/></deck>)");
    DeckPuzzleModel::RulesById rules{{"a", std::make_shared<AchievementDef>()}};
    const auto& matched = deck.getPuzzlePiecesThatMatch("PLANT", rules);
    ASSERT_EQ(matched.size(), 2U);
    EXPECT_EQ(matched[1]->index, 2);
    // The first answer for an event type is kept and returned again, even with other rules. RETIRE
    // has not been asked before, so there the empty rules do apply.
    EXPECT_EQ(&deck.getPuzzlePiecesThatMatch("PLANT", {}), &matched);
    EXPECT_TRUE(deck.getPuzzlePiecesThatMatch("RETIRE", {}).empty());
}

TEST(StoryDeck, CutsCardNamesOutOfTheRequirements)
{
    struct Case {
        const char* text;
        const char* result;
        std::vector<std::string> names;
        std::vector<std::int32_t> positions;
    };
    // Each closed pair of braces is replaced by the three-space filler, and its position counts in
    // the resulting text, not in the source. In the second case the first name starts at 6, its
    // filler ends at 9, and " and " puts the next at 14. A brace without a partner stays as text.
    const Case cases[] = {
        {"Retire {A\xE2\x99\xA0} twice", "Retire     twice", {"A\xE2\x99\xA0"}, {7}},
        {"Plant {2\xE2\x99\xA6} and {K\xE2\x99\xA3}", "Plant     and    ", {"2\xE2\x99\xA6", "K\xE2\x99\xA3"}, {6, 14}},
        {"No braces", "No braces", {}, {}},
        {"Odd } then {A}", "Odd } then    ", {"A"}, {11}},
        {"Open { only", "Open { only", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        std::vector<std::int32_t> positions;
        EXPECT_EQ(PopupAchievementModel::extractAcheivementArray(c.text, names, positions, "   "), c.result) << c.text;
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(positions, c.positions) << c.text;
    }
}

} // namespace
} // namespace quor::solitaire::test
