/*
 * Builds a toggle and a text field on a live stage and checks the look they get without a style of
 * their own. The fixture puts a small atlas in the memory cache, with every region cut from one
 * flat grey picture, so a pixel of that grey shows that a skin was drawn. Each test adds its
 * widget, runs frame() and only then reads sizes, fonts or pixels.
 */
#include "common/ui/QuorToggle.h"
#include "common/assets/defs/ToggleDef.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorTextInput.h"

#include "WidgetScene.h"

namespace quor::common {
namespace {

using testing::filled;

/// The "ingame" atlas with the inset skins that toggles and text fields use.
struct ToggleScene : testing::WidgetScene {
    void SetUp() override
    {
        // The base installs an empty configuration, so it has to run first or it would replace the
        // lists set here.
        WidgetScene::SetUp();
        useConfig(atlasLists("ingame") + R"(<buttons><def id="default" atlas="ingame" upSkin="thumb"/></buttons>)");
        putAtlas("ingame",
            R"(<SubTexture name="inset_skin" x="0" y="0" width="20" height="20"/>)"
            R"(<SubTexture name="inset_disabled_skin" x="20" y="0" width="20" height="20"/>)"
            R"(<SubTexture name="thumb" x="0" y="20" width="30" height="30"/>)",
            filled(64, 64, 0x202020FF));
    }

    // Gives "none" both for a null pointer and for an object that is not an IQuorComponent.
    template <class T> static std::string idOf(const std::shared_ptr<T>& object)
    {
        const auto component = std::dynamic_pointer_cast<IQuorComponent>(object);
        return component ? component->id() : "none";
    }
};

TEST_F(ToggleScene, AToggleRecordThatSetsNothingGetsTheInsetTrackTheDefaultThumbAndDefaultLabels)
{
    const auto toggle = create<QuorToggle>(std::make_shared<ToggleDef>());
    EXPECT_EQ(toggle->thumb(), nullptr) << "styled on its first arrival";
    stage().addChild(toggle);
    frame();

    const auto thumb = std::dynamic_pointer_cast<QuorButton>(toggle->thumb());
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->id(), "default");
    EXPECT_EQ(idOf(toggle->onLabel()), "default");
    EXPECT_EQ(idOf(toggle->offLabel()), "default");
    EXPECT_NE(toggle->onLabel(), toggle->offLabel());
    EXPECT_EQ(toggle->width(), ToggleDef::DEFAULT_SKIN_WIDTH);
    EXPECT_EQ(toggle->height(), ToggleDef::DEFAULT_SKIN_HEIGHT);
    const auto drawn = engine->toBitmap(*toggle);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(ToggleDef::DEFAULT_SKIN_WIDTH - 2, 2), 0x202020FFu) << "the inset track";

    toggle->setSelected(true);
    frame();
    EXPECT_DOUBLE_EQ(toggle->thumbPosition(), 1);
}

TEST_F(ToggleScene, TheTextFieldHasItsFixedLook)
{
    const auto field = create<QuorTextInput>();
    stage().addChild(field);
    frame();
    EXPECT_EQ(field->minWidth(), QuorTextInput::MIN_SIDE);
    EXPECT_EQ(field->minHeight(), QuorTextInput::MIN_SIDE);
    // The last font asked for. Without the "/digits" ending it is also a full glyph set, not a
    // numbers-only one.
    EXPECT_EQ(views->fontsAsked.back(), "Helvetica/18");
    EXPECT_GE(field->width(), QuorTextInput::SKIN_WIDTH);
    field->setEnabled(false);
    frame();
    const auto drawn = engine->toBitmap(*field);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(2, 2), 0x202020FFu);
}

} // namespace
} // namespace quor::common
