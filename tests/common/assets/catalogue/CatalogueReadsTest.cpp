/*
 * Reads the catalogue's tables over a small configuration and checks the objects they return: a
 * new one for each read, carrying the id exactly as the record spells it, and present even when no
 * record exists. The reads go through the configuration of the global AssetManager, so the fixture
 * swaps in its own and restores the former one afterwards. A GL context has to exist before any
 * widget is made.
 */
#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/Atlases.h"
#include "common/assets/catalogue/Buttons.h"
#include "common/assets/catalogue/Images.h"
#include "common/assets/catalogue/Labels.h"
#include "common/assets/catalogue/XMLs.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorImage.h"
#include "common/ui/QuorLabel.h"
#include "engine/serial/Xml.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace quor::common {
namespace {

// Holds no record for "ingame-hint_star_up" or "map"; the last test depends on their absence.
constexpr std::string_view CONFIG = R"(<config>
  <buttons>
    <def id="default_green" atlas="ingame" upSkin="button_green_up" upLabelId="default_button"/>
    <def id="store-tab" atlas="store" upSkin="ui_frame_tab_up"/>
  </buttons>
  <labels><def id="aclonica_12_white" font="aclonica" size="12"/></labels>
  <images><def id="tutorial_retireAce" url="images/tutorial_retireAce.png"/></images>
  <xmls><def id="strings" url="data/strings.xml"/></xmls>
</config>)";

/// Reads of the tables over a small configuration of the asset manager, in a real GL context.
class CatalogueReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(quor::testing::GlContext::get(), nullptr) << quor::testing::GlContext::error();
        // The configuration is shared by the whole process, so the current one is kept for
        // TearDown to put back.
        _previous = AssetManager::config();
        AssetManager::setConfig(std::make_shared<ConfigDef>(serial::XmlDocument::parse(CONFIG).root()));
    }
    void TearDown() override { AssetManager::setConfig(_previous); }

    std::shared_ptr<ConfigDef> _previous;
};

TEST_F(CatalogueReads, MakeANewWidgetOnEveryReadThatOutlivesItsSiblings)
{
    const auto first = Buttons::DEFAULT_GREEN();
    const auto second = Buttons::DEFAULT_GREEN();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Disposing one widget must not reach another of the same id, as it would if reads shared an
    // object.
    first->dispose();
    EXPECT_FALSE(second->isDisposed());
    EXPECT_EQ(second->id(), "default_green");

    const auto label = Labels::ACLONICA_12_WHITE();
    ASSERT_NE(label, nullptr);
    // The comparison itself makes a further read, whose result has to differ from the label held
    // above.
    EXPECT_NE(label, Labels::ACLONICA_12_WHITE());
}

TEST_F(CatalogueReads, AskForTheIdAsWrittenMixedCaseAndDashesKept)
{
    // The C++ name has capitals and an underscore, but the id asked for is "store-tab". An id
    // derived from the name would miss the record, and likewise lose the capital A of
    // "tutorial_retireAce" below.
    const auto tab = Buttons::STORE_TAB();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->id(), "store-tab");
    const auto picture = Images::TUTORIAL_RETIREACE();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->id(), "tutorial_retireAce");
}

TEST_F(CatalogueReads, GiveAnObjectForAnIdThatTheConfigurationLacks)
{
    // The id has the atlas name before the dash and the picture's name after it.
    const auto star = Atlases::INGAME_HINT_STAR_UP();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->id(), "ingame-hint_star_up");

    const auto map = XMLs::MAP();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id(), "map");
    map->dispose();
}

} // namespace
} // namespace quor::common
