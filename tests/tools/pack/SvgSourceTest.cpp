/*
 * Tests the two text steps an SVG goes through before it is drawn. expand() fills the {{...}}
 * marks of a template, and prepare() replaces icon references with the drawings themselves and
 * refuses unknown fonts. Inputs are short literals, but the icons come from the installed package.
 */
#include "ContentFixture.h"

#include "PackError.h"
#include "SvgSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quor::pack {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

IconSet realIcons()
{
    return IconSet({{"fluent-emoji-flat",
        testing::ContentFixture::realContent() / "node_modules/@iconify-json/fluent-emoji-flat/icons.json"}});
}

TEST(SvgSource, PutsIllustrationsInPlaceAndLeavesLocalReferences)
{
    auto icons = realIcons();
    const auto svg = SvgSource::prepare(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <symbol id="dot"><circle r="1"/></symbol>
        <use href="#dot"/>
        <use href="icon:fluent-emoji-flat:fox" x="1" y="2" width="8" height="6"/>
        <use href="icon:fluent-emoji-flat:backhand-index-pointing-right"/></svg>)",
        "test.svg", icons, {});
    EXPECT_THAT(svg, HasSubstr("<use href=\"#dot\""));
    EXPECT_THAT(svg, Not(HasSubstr("icon:")));
    // The placement from the use element moves to a nested svg, whose viewBox fits the icon's 32
    // by 32 drawing into the 8 by 6 box.
    EXPECT_THAT(svg, HasSubstr("<svg x=\"1\" y=\"2\" width=\"8\" height=\"6\" viewBox=\"0 0 32 32\">"));
    EXPECT_THAT(svg, HasSubstr("fill=\"#ff822d\"")) << "the fox's own colours";
    EXPECT_THAT(svg, HasSubstr("scale(-1 1)")) << "an alias drawn mirrored from its parent";
}

TEST(SvgSource, FillsEveryMarkOfATemplate)
{
    // The mark x stands both in an attribute and in text, and both places must be filled.
    EXPECT_EQ(SvgSource::expand("<a b=\"{{x}}\">{{y}}{{x}}</a>", {{"x", "1"}, {"y", "Q"}}, "t.svg", "a.json"),
        "<a b=\"1\">Q1</a>");
    // An opening {{ without its closing }} is an error and isn't passed through as text.
    EXPECT_THROW(SvgSource::expand("<a>{{x</a>", {}, "t.svg", "a.json"), PackError);
}

TEST(SvgSource, RefusesFontFamiliesItWouldSilentlyReplace)
{
    auto icons = realIcons();
    const auto prepare = [&](const std::string& attributes) {
        return SvgSource::prepare("<svg width=\"1\" height=\"1\"><text " + attributes + ">A</text></svg>", "t.svg",
            icons, {"Arimo", "Sigmar One"});
    };
    // Each family in a list must be known, with quotes and spaces around a name ignored. So
    // "Arimo, sans-serif" is refused although Arimo comes first, and a family set through style is
    // checked like the attribute.
    EXPECT_NO_THROW(prepare("font-family=\"'Sigmar One', Arimo\""));
    EXPECT_NO_THROW(prepare("style=\"fill:red; font-family: Arimo\""));
    EXPECT_THROW(prepare("font-family=\"Arimo, sans-serif\""), PackError);
    EXPECT_THROW(prepare("style=\"font-family:Comic\""), PackError);
}

} // namespace
} // namespace quor::pack
