/*
 * Checks how style records built from one-line XML turn into skins, icons, captions and text
 * formats. A fake view source is installed as the global IDefViews before each test; the records
 * ask it for pictures, label styles and fonts. It answers with pictures that carry the requested
 * name and notes the font requests, so a test can compare them with the attributes it wrote. The
 * fake is uninstalled after each test, because the installation is global while the fake belongs
 * to one fixture object.
 */
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/DeviceFixture.h"
#include "common/assets/defs/IDefViews.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/ToggleDef.h"
#include "engine/display/DisplayObject.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

/// A picture that only remembers what it shows and the size it was given.
class Picture : public display::DisplayObject {
public:
    std::string name;
    // Both sizes start at 0, so an expected 0 holds when the setter received 0 and also when it
    // was not called.
    double givenWidth = 0;
    double givenHeight = 0;

    void setWidth(double width) override { givenWidth = width; }
    void setHeight(double height) override { givenHeight = height; }
    // The bounds are empty whatever was set, so a test reads the requested size from givenWidth
    // and givenHeight.
    display::Rectangle getBounds(const DisplayObject*) const override { return {}; }
    void render(display::Painter&) override { }
};

/// Pictures and labels by name; label styles from records the test gives.
class Views : public IDefViews {
public:
    std::map<std::string, std::shared_ptr<LabelDef>> styles;
    // One entry per font request, in call order, such as "aclonica/15" or, for a digits-only font,
    // "sigmarone/14/digits".
    std::vector<std::string> fontsAsked;

    std::shared_ptr<display::DisplayObject> atlasImage(const std::string& atlasImageId) override
    {
        return picture(atlasImageId);
    }
    std::shared_ptr<display::DisplayObject> label(const std::string& labelId) override { return picture(labelId); }
    std::shared_ptr<LabelDef> labelStyle(const std::string& labelId) override
    {
        const auto found = styles.find(labelId);
        // An id without a record gets a default LabelDef rather than null.
        return found != styles.end() ? found->second : std::make_shared<LabelDef>();
    }
    std::shared_ptr<BitmapFont> font(const std::string& name, int size, bool numbersOnly) override
    {
        fontsAsked.push_back(name + "/" + std::to_string(size) + (numbersOnly ? "/digits" : ""));
        // No real font is needed: the tests look at a format's size, colour and letter spacing,
        // and at the request itself.
        return nullptr;
    }

private:
    // Makes a new object on every call, even for the same name. The button test relies on this
    // when it expects two getSkin results to differ.
    static std::shared_ptr<Picture> picture(const std::string& name)
    {
        auto made = create<Picture>();
        made->name = name;
        return made;
    }
};

template <class T> std::shared_ptr<T> record(const std::string& attributes)
{
    // The attributes are pasted into the element as they are, so they must be well-formed XML
    // attributes; an empty string gives a record with none.
    return std::make_shared<T>(serial::XmlDocument::parse("<def " + attributes + "/>").root());
}

std::string nameOf(const std::shared_ptr<display::DisplayObject>& object)
{
    // A null object and an object of another type both end up as "none".
    const auto picture = std::dynamic_pointer_cast<Picture>(object);
    return picture ? picture->name : "none";
}

class StyleDefsTest : public fixtures::DeviceFixture {
protected:
    void SetUp() override { IDefViews::install(views); }
    void TearDown() override
    {
        IDefViews::install(nullptr);
        DeviceFixture::TearDown();
    }

    // Created with the fixture object, so it already exists when SetUp installs it.
    std::shared_ptr<Views> views = std::make_shared<Views>();
};

TEST_F(StyleDefsTest, AButtonMakesTheSkinsAndIconsItNamesAtItsSize)
{
    const auto button = record<ButtonDef>(
        R"(atlas="ingame" upSkin="button_up" downSkin="" selectedUpIcon="coin_ui" skinWidth="120" skinHeight="0")");

    const auto up = std::dynamic_pointer_cast<Picture>(button->getSkin(ButtonState::Up));
    ASSERT_TRUE(up);
    // The picture name is the atlas, a hyphen and the skin: "ingame" and "button_up" give
    // "ingame-button_up".
    EXPECT_EQ(up->name, "ingame-button_up");
    EXPECT_EQ(up->givenWidth, 120);
    EXPECT_EQ(up->givenHeight, 0);
    EXPECT_EQ(nameOf(button->getIcon(ButtonState::SelectedUp)), "ingame-coin_ui");
    // An empty skin attribute counts as no skin, just like the missing up icon on the next line.
    EXPECT_EQ(nameOf(button->getSkin(ButtonState::Down)), "none");
    EXPECT_EQ(nameOf(button->getIcon(ButtonState::Up)), "none");
    // The button keeps no picture for reuse; two calls give two objects, so each caller can own
    // and resize its own.
    EXPECT_NE(button->getSkin(ButtonState::Up), button->getSkin(ButtonState::Up));

    // A skin name without an atlas makes no picture.
    const auto unatlased = record<ButtonDef>(R"(upSkin="button_up")");
    EXPECT_EQ(nameOf(unatlased->getSkin(ButtonState::Up)), "none");
    // With no view source installed, the same button that worked above answers with nothing
    // instead of failing.
    IDefViews::install(nullptr);
    EXPECT_EQ(nameOf(button->getSkin(ButtonState::Up)), "none");
}

TEST_F(StyleDefsTest, AButtonCaptionTakesTheFirstLabelNamedOrTheDefaultButtonLabel)
{
    struct Case {
        const char* attributes;
        const char* label;
    };
    // The order of preference is the label's own, not the order of the attributes: up wins over
    // down although down is written first, the selected default wins over down, and the plain
    // default wins over the selected one. A disabled label alone is passed over, so the caption
    // falls back to "default_button".
    const Case cases[] = {
        {"", "default_button"},
        {R"(upLabelId="up")", "up"},
        {R"(downLabelId="down" upLabelId="up")", "up"},
        {R"(downLabelId="down" defaultSelectedLabelId="selected")", "selected"},
        {R"(defaultLabelId="plain" defaultSelectedLabelId="selected" disabledLabelId="off")", "plain"},
        {R"(disabledLabelId="off")", "default_button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(nameOf(record<ButtonDef>(c.attributes)->getDefaultLabel()), c.label);
    }
}

TEST_F(StyleDefsTest, AButtonStateTakesTheFormatOfItsLabelStyle)
{
    device("WIN", 1.5);
    views->styles["big"] = record<LabelDef>(R"(id="big" font="aclonica" size="15" color="0x00FF00")");
    const auto button = record<ButtonDef>(R"(downLabelId="big")");

    const auto down = button->getTextFormat(ButtonState::Down);
    ASSERT_TRUE(down);
    // The size is scaled by the device's 1.5 and rounded: 15 * 1.5 = 22.5, which becomes 23.
    EXPECT_EQ(down->size, 23);
    EXPECT_EQ(down->color, 0x00FF00u);
    // Only the down state names a label, so the up state has no format of its own.
    EXPECT_FALSE(button->getTextFormat(ButtonState::Up));
    // The font is requested at the unscaled size 15, and just once: asking for the up format added
    // no request.
    EXPECT_EQ(views->fontsAsked, (std::vector<std::string>{"aclonica/15"}));
}

TEST_F(StyleDefsTest, ALabelFormatIsScaledAndColoured)
{
    device("WIN", 2);
    const auto hex
        = record<LabelDef>(R"(font="sigmarone" size="14" color="0xFF8000" numbersOnly="true" letterSpacing="1.5")");
    const auto format = hex->getBitmapFontTextFormat();
    // 14 * 2 = 28 in the format, while the font request below still carries 14.
    EXPECT_EQ(format.size, 28);
    EXPECT_EQ(format.color, 0xFF8000u);
    EXPECT_EQ(format.letterSpacing, 1.5f);
    EXPECT_EQ(views->fontsAsked, (std::vector<std::string>{"sigmarone/14/digits"}));

    // A label built without a record still gives a complete format, here size 24 on the scale 2
    // device, in white.
    const auto unconfigured = LabelDef().getBitmapFontTextFormat();
    EXPECT_EQ(unconfigured.size, 24);
    EXPECT_EQ(unconfigured.color, 0xFFFFFFu);
}

TEST_F(StyleDefsTest, AToggleMakesItsTrackSkin)
{
    // A toggle without a record falls back to the "ingame" atlas, the "inset_skin" picture and the
    // default size.
    const auto track = std::dynamic_pointer_cast<Picture>(ToggleDef().getOnSkin());
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name, "ingame-inset_skin");
    EXPECT_EQ(track->givenWidth, ToggleDef::DEFAULT_SKIN_WIDTH);
    EXPECT_EQ(track->givenHeight, ToggleDef::DEFAULT_SKIN_HEIGHT);

    const auto custom = record<ToggleDef>(R"(atlas="store" onSkin="slider_toggle" skinWidth="0" skinHeight="-4")");
    const auto slider = std::dynamic_pointer_cast<Picture>(custom->getOnSkin());
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->name, "store-slider_toggle");
    EXPECT_EQ(slider->givenWidth, 0);
    // The negative height -4 does not reach the picture; its height stays at 0.
    EXPECT_EQ(slider->givenHeight, 0);
}

} // namespace
} // namespace quor::common
