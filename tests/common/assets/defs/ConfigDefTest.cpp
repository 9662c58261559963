/*
 * Reads whole configurations from XML, sends them through AMF and back, and feeds both readers
 * damaged input. The example configuration is the reference: it is checked list by list once, and
 * later tests compare what they read against it. Comparison goes through the field table, which
 * turns a configuration into a value tree that can be written as JSON or altered before encoding.
 * The rule throughout is that an absent list or id reads as a usable default, while input of the
 * wrong shape ends in a ParseError. A last test does the same round trip for a list of strings.
 */
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ConfigFixture.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/assets/defs/DecodedGraph.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/FileDefs.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/assets/defs/StringDef.h"
#include "common/assets/defs/ToggleDef.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

using fixtures::exampleConfig;

// Writes out what the field table lists, in order, so comparing two results as text also catches a
// changed order of records.
std::string asJson(const ConfigDef& config)
{
    return serial::Json::write(config.fieldTable().toValue(config));
}

std::vector<std::string> ids(const DefList& list)
{
    std::vector<std::string> out;
    for (const auto& record : list.list()) {
        out.push_back(record->id);
    }
    return out;
}

TEST(ConfigDef, ReadsEveryListOfTheExampleConfiguration)
{
    const auto config = exampleConfig();

    const std::vector<std::pair<const char*, std::size_t>> counts
        = {{"assets", 8}, {"atlases", 1}, {"atlasimages", 2}, {"buttons", 1}, {"toggles", 1}, {"constants", 3},
            {"images", 1}, {"labels", 2}, {"swfs", 1}, {"xmls", 1}, {"vfxs", 1}, {"components", 1}, {"mp3s", 1}};
    // Each list is reached by its field-table name, so this checks the names the table uses as
    // well as the number of records.
    for (const auto& [name, count] : counts) {
        const auto list = std::dynamic_pointer_cast<DefList>(config->fieldTable().find(name)->getRecord(*config));
        ASSERT_TRUE(list) << name;
        EXPECT_EQ(list->list().size(), count) << name;
    }
    EXPECT_EQ(config->assets->comment, "Every file the game loads, with its scale variants and host names.");

    const auto lock = config->assets->getAs<AssetDef>("achievements/decks/decklock.png");
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->hd);
    EXPECT_TRUE(lock->preload);
    EXPECT_EQ(lock->width, 64);
    EXPECT_EQ(lock->md5_15x, "11111111111111111111111111111111.png");

    const auto button = config->buttons->getAs<ButtonDef>("default_green");
    EXPECT_EQ(button->skinName(ButtonState::SelectedDown), "button_green_down");
    EXPECT_EQ(button->labelId(ButtonState::Disabled), "aclonica_12_grey");
    EXPECT_EQ(button->gap, -1);
    EXPECT_DOUBLE_EQ(button->alpha, 0.9);
    EXPECT_EQ(button->skinWidth, 120);
    EXPECT_EQ(button->verticalAlign, "top");

    const auto toggle = config->toggles->getAs<ToggleDef>("settings_toggle");
    EXPECT_EQ(toggle->trackLayoutMode, "onOff");
    EXPECT_EQ(toggle->paddingRight, 5);
    // Black is a telling value here: a label that was not found would give the default, which is
    // WHITE.
    EXPECT_EQ(config->labels->getAs<LabelDef>("aclonica_12_black")->color, 0u);
    EXPECT_EQ(config->swfs->getAs<MovieDef>("cutscene_3")->url, "movies/cutscene_3.lottie");
    EXPECT_EQ(config->mp3s->getAs<Mp3Def>("card_flip")->url, "sounds/card_flip.mp3");
    EXPECT_EQ(config->atlases->getAs<AtlasDef>("ingame")->dataUrl, "atlases/ingame.xml");
    // The constant comes back as the text that was written, not as the number 31.
    EXPECT_EQ(config->constantText("help_cost"), "0x1F");

    const auto home = config->components->getAs<ComponentDef>("quorvane.solitaire.view::Home");
    EXPECT_EQ(ids(*home->skinnables), (std::vector<std::string>{"newGameButton", "background", "title"}));
    EXPECT_EQ(home->skinnables->comment, "The home screen's children.");
    EXPECT_TRUE(home->skinnables->getAs<SkinnableDef>("title")->delayParenting);
    EXPECT_EQ(home->exposed->getAs<ExposedDef>("rowCount")->getValue().toInt32(), 5);
}

TEST(ConfigDef, MissingListsAndIdsReadAsDefaults)
{
    // The root element's name is not checked, and every list but labels is absent. Those lists
    // must still exist and be empty, because lookups go straight through them.
    const ConfigDef config(serial::XmlDocument::parse("<anything><labels/></anything>").root());

    EXPECT_TRUE(config.assets->list().empty());
    EXPECT_FALSE(config.components->has("quorvane.solitaire.view::Home"));
    const auto label = config.labels->getAs<LabelDef>("missing");
    EXPECT_EQ(label->size, LabelDef::DEFAULT_SIZE);
    EXPECT_EQ(label->color, LabelDef::WHITE);
    EXPECT_EQ(config.constantText("missing"), "0");
    const auto home = config.components->getAs<ComponentDef>("quorvane.solitaire.view::Home");
    EXPECT_TRUE(home->skinnables->list().empty());
    EXPECT_TRUE(home->exposed->list().empty());
    const auto toggle = config.toggles->getAs<ToggleDef>("missing");
    EXPECT_EQ(toggle->skinWidth, ToggleDef::DEFAULT_SKIN_WIDTH);
    EXPECT_EQ(toggle->onSkin, "inset_skin");
}

TEST(ConfigDef, ReadsBackFromAmfEqualToTheXml)
{
    const auto config = exampleConfig();

    const auto bytes = ConfigDef::writeAMF(*config);
    const auto read = ConfigDef::readAMF(bytes);

    // Compares all listed fields at once. The lookups that follow add what text cannot show: that
    // the records have their proper classes and can be found by id.
    EXPECT_EQ(asJson(*read), asJson(*config));
    EXPECT_EQ(ids(*read->assets), ids(*config->assets));
    const auto lock = read->assets->getAs<AssetDef>("achievements/decks/decklock.png");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->md5_2x, "22222222222222222222222222222222.png");
    const auto home = read->components->getAs<ComponentDef>("quorvane.solitaire.view::Home");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->skinnables->getAs<SkinnableDef>("title")->positionParent, "background");
    EXPECT_EQ(home->exposed->getAs<ExposedDef>("fadeSeconds")->getValue().toNumber(), 0.25);
    // A decoded list still knows its record class, or it could not make a default label for an
    // unknown id.
    EXPECT_EQ(read->labels->getAs<LabelDef>("missing")->size, LabelDef::DEFAULT_SIZE);
}

TEST(ConfigDef, AtlasFileAliasesDoNotBreakAConfigurationInAmf)
{
    // The order matters: these bytes are written before the atlas aliases are registered and read
    // after. The final line then writes and reads once more with the aliases in place, so both
    // states are covered.
    const auto bytes = ConfigDef::writeAMF(*exampleConfig());
    AtlasImageDef::initializeAMF();

    const auto read = ConfigDef::readAMF(bytes);
    EXPECT_TRUE(read->atlasimages->getAs<AtlasImageDef>("ingame-ui_popup_bottom")->hasScale9());
    EXPECT_EQ(read->atlases->getAs<AtlasDef>("ingame")->imageUrl, "atlases/ingame.png");
    EXPECT_EQ(asJson(*ConfigDef::readAMF(ConfigDef::writeAMF(*read))), asJson(*read));
}

// Gives the tree of values that tests alter before encoding, to get input that writeAMF would not
// produce. amfInitialize runs first so the result does not hang on an earlier test having called
// it.
serial::Value configValue(const ConfigDef& config)
{
    DefList::amfInitialize();
    return config.fieldTable().toValue(config);
}

TEST(ConfigDef, DamagedAmfFailsWithAnErrorOrDropsWhatDoesNotBelong)
{
    const auto config = exampleConfig();
    const auto bytes = ConfigDef::writeAMF(*config);

    // Cuts at nothing, one byte, half and one byte short. Even the last must fail, so a nearly
    // complete file is not taken for a whole one.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(ConfigDef::readAMF(truncated), serial::ParseError) << cut;
    }
    // Both inputs are complete AMF, but hold a list and a string where a configuration is due.
    EXPECT_THROW(ConfigDef::readAMF(DefList::writeAMF(*config->assets)), serial::ParseError);
    EXPECT_THROW(ConfigDef::readAMF(serial::Amf3::encode(serial::Value("text"))), serial::ParseError);

    auto value = configValue(*config);
    value.asObject().set("buttons", 7);
    EXPECT_THROW(ConfigDef::readAMF(serial::Amf3::encode(value)), serial::ParseError);

    // Starts again from a new tree, since the one above already holds a number for its buttons.
    value = configValue(*config);
    value.asObject().set("assets", nullptr);
    // A null list reads as an empty one. Button records under labels are dropped one and all, so
    // looking up default_green there gives a default label and not a button.
    value.asObject().set("labels", *configValue(*config).asObject().find("buttons"));
    const auto read = ConfigDef::readAMF(serial::Amf3::encode(value));
    ASSERT_TRUE(read->assets);
    EXPECT_TRUE(read->assets->list().empty());
    EXPECT_TRUE(read->labels->list().empty());
    EXPECT_EQ(read->labels->getAs<LabelDef>("default_green")->size, LabelDef::DEFAULT_SIZE);
}

TEST(ConfigDef, DamagedXmlFailsWithAnError)
{
    auto text = fixtures::exampleConfigText();
    text.resize(text.size() / 2);
    EXPECT_THROW(serial::XmlDocument::parse(text), serial::ParseError);

    // Well-formed XML with bad values does not throw. The width "wide" reads as 0, an empty alpha
    // leaves the default of 1, and a def without an id is kept under the empty id.
    const ConfigDef config(serial::XmlDocument::parse(R"(<config><buttons skinWidth="x">
        <def id="b" skinWidth="wide" alpha="" gap="nan"/><def/></buttons>
        <assets><def id="noextension" width="-"/></assets></config>)")
                               .root());
    EXPECT_EQ(config.buttons->getAs<ButtonDef>("b")->skinWidth, 0);
    EXPECT_EQ(config.buttons->getAs<ButtonDef>("b")->alpha, 1);
    EXPECT_TRUE(config.buttons->has(""));
    EXPECT_EQ(config.assets->getAs<AssetDef>("noextension")->getMimeType(), io::LoadKind::Unspecified);
}

} // namespace
} // namespace quor::common

namespace quor::common {
namespace {

TEST(ConfigDef, AConfigurationThatHoldsItselfFailsWithAnError)
{
    auto value = configValue(ConfigDef());
    // The copy shares its object with the tree, so setting its list changes the configuration too.
    // The result is a loop: the configuration holds assets, whose list holds the configuration.
    auto list = *value.asObject().find("assets");
    list.asObject().set("list", serial::Value::array({value}));
    // Encoding such a loop can end because AMF3 writes an object it has already met as a
    // reference. The reader then has to refuse the loop instead of following it.
    const auto bytes = serial::Amf3::encode(value);

    EXPECT_THROW(ConfigDef::readAMF(bytes), serial::ParseError);
    // Takes the loop apart, since values that hold each other would otherwise keep themselves
    // alive after the test.
    DecodedGraph::release(value);
}

} // namespace
} // namespace quor::common

namespace quor::common {
namespace {

TEST(StringDef, TakesItsTextFromTheContentOrAValueAndReadsBackFromAmf)
{
    const DefList strings(DefClass::of<StringDef>(),
        serial::XmlDocument::parse(R"(<strings>
        <def id="home_new_game" noTranslate="true"> New game </def>
        <def id="login_contacting_network" value="Contacting..."/></strings>)")
            .root());

    const auto read = DefList::readAMF(DefList::writeAMF(strings), DefClass::of<StringDef>());
    // Runs the same checks on the parsed list and on its decoded copy. Content text loses its
    // outer blanks, so " New game " becomes "New game", and a value attribute serves equally well.
    for (const DefList* list : std::initializer_list<const DefList*>{&strings, read.get()}) {
        const auto newGame = list->getAs<StringDef>("home_new_game");
        ASSERT_TRUE(newGame);
        EXPECT_EQ(newGame->value, "New game");
        EXPECT_TRUE(newGame->noTranslate);
        EXPECT_EQ(list->getAs<StringDef>("login_contacting_network")->value, "Contacting...");
    }
}

} // namespace
} // namespace quor::common
