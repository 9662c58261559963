/*
 * Checks how a label is styled from its config record and how its sizes convert between logical
 * points and device units. Style, font and scale come when the label joins the stage, and the text
 * is drawn by the next frame or by measureTextSize(), so the tests look at the values before and
 * after these steps.
 */
#include "common/ui/QuorLabel.h"

#include "WidgetScene.h"

#include <algorithm>
#include <cmath>

namespace quor::common {
namespace {

struct LabelScene : testing::WidgetScene {
    std::shared_ptr<QuorLabel> label(const std::string& id)
    {
        return create<QuorLabel>(AssetManager::config()->labels->getAs<LabelDef>(id));
    }
};

TEST_F(LabelScene, OnADoubleScreenALabelDrawsAtDeviceSizeAndMeasuresInLogicalPoints)
{
    device(2);
    useConfig(R"(<labels><def id="title" font="arial" size="12" color="0x00FF00"/></labels>)");
    const auto title = label("title");
    EXPECT_EQ(title->id(), "title");
    EXPECT_EQ(title->format().font, nullptr) << "no style before the stage";
    title->setWidth(100);
    EXPECT_EQ(title->explicitWidth(), 100);

    title->setText("Quorvane");
    stage().addChild(title);
    frame();
    EXPECT_DOUBLE_EQ(title->displayScale(), 0.5);
    EXPECT_DOUBLE_EQ(title->scaleX(), 0.5);
    // With two device pixels to the point the label is drawn at double size and scaled by 0.5, so
    // the 100 set earlier becomes 200, and the font size 12 becomes 24 below.
    EXPECT_EQ(title->explicitWidth(), 200) << "turned into device units";
    EXPECT_FLOAT_EQ(title->format().size, 24);
    EXPECT_EQ(title->format().color, 0x00FF00u);
    EXPECT_NE(title->format().font, nullptr);
    EXPECT_NE(std::find(views->fontsAsked.begin(), views->fontsAsked.end(), "arial/12"), views->fontsAsked.end());

    ASSERT_GT(title->textWidth(), 0);
    // The width is that of the drawn text in points, not the explicit 100 set above.
    EXPECT_EQ(title->width(), std::round(title->textWidth() / 2));
    EXPECT_EQ(title->height(), std::round(title->actualHeight() / 2));

    title->setWidth(60);
    EXPECT_EQ(title->explicitWidth(), 120);
    // 15.2 points would be 30.4 device units; the label keeps the whole number 30.
    title->setHeight(15.2);
    EXPECT_EQ(title->explicitHeight(), 30);
}

TEST_F(LabelScene, TheWidthOfALabelIsItsDrawnTextAndMeasuringDrawsItFirst)
{
    useConfig(R"(<labels><def id="score" size="10" numbersOnly="true"/></labels>)");
    const auto score = label("score");
    score->setText("1234");
    EXPECT_EQ(score->width(), 0);
    EXPECT_EQ(score->measureTextSize(), 0) << "not styled before it reaches the stage";

    stage().addChild(score);
    EXPECT_EQ(score->width(), 0) << "styled, not drawn yet";
    // Draws the text itself, so a size is known without waiting for a frame.
    const double measured = score->measureTextSize();
    EXPECT_GT(measured, 0);
    EXPECT_EQ(measured, std::round(score->textWidth()));
    // No font is named, so the key starts with a slash; numbersOnly adds the "digits" part.
    EXPECT_NE(std::find(views->fontsAsked.begin(), views->fontsAsked.end(), "/10/digits"), views->fontsAsked.end());
}

TEST_F(LabelScene, ARestyleKeepsHowTheCallerSetsTheText)
{
    useConfig(R"(<labels><def id="body" size="10"/></labels>)");
    const auto body = label("body");
    // A copy, changed and set back before the label has a style. Joining the stage then fills in
    // the record's size of 10 and must leave alignment and wrapping as set here.
    auto format = body->format();
    format.align = HAlign::Center;
    format.wordWrap = true;
    body->setFormat(format);
    stage().addChild(body);
    frame();
    EXPECT_EQ(body->format().align, HAlign::Center);
    EXPECT_TRUE(body->format().wordWrap);
    EXPECT_FLOAT_EQ(body->format().size, 10);
}

} // namespace
} // namespace quor::common
