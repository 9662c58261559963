/*
 * Checks that a bitmap font's metrics, glyph table and kerning can be read from an XML descriptor,
 * and that they survive conversion to an object value or AMF3 bytes and back. The three readers
 * share one contract: they return a font or throw BitmapFontError, whatever is wrong with the
 * input. The round trips start from the monospaced fixture, whose accented glyph reaches beyond
 * ASCII.
 */
#include "engine/text/BitmapFont.h"

#include "TestFont.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
// The ids are code points: 65 is "A" and 233 is "é". The size is negative on purpose, and the
// kerning entry names the pair in one order only.
const char* const Descriptor = R"(<?xml version="1.0"?>
<font>
  <info face="Aclonica" size="-24" bold="0"/>
  <common lineHeight="30" base="22" scaleW="256" scaleH="256" pages="1"/>
  <pages><page id="0" file="aclonica_12.png"/></pages>
  <chars count="2">
    <char id="65" x="2" y="3" width="14" height="18" xoffset="-1" yoffset="4" xadvance="13" page="0"/>
    <char id="233" x="20" y="3" width="12" height="20" xoffset="0" yoffset="2" xadvance="12" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="233" amount="-2"/></kernings>
</font>)";
} // namespace

TEST(BitmapFont, ReadsTheXmlDescriptor)
{
    const auto font = BitmapFont::fromXml(Descriptor);
    EXPECT_EQ(font->name(), "Aclonica");
    // The descriptor says -24; the font reports the magnitude.
    EXPECT_FLOAT_EQ(font->size(), 24);
    EXPECT_FLOAT_EQ(font->lineHeight(), 30);
    EXPECT_FLOAT_EQ(font->baseline(), 22);
    ASSERT_EQ(font->glyphCount(), 2u);
    const auto* a = font->find(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->height, 18);
    EXPECT_FLOAT_EQ(a->xOffset, -1);
    EXPECT_FLOAT_EQ(a->xAdvance, 13);
    EXPECT_FLOAT_EQ(font->kerning(U'A', U'\u00E9'), -2);
    // Kerning belongs to an ordered pair. The table holds "A" before "é", so the reverse order
    // gives 0 rather than -2.
    EXPECT_FLOAT_EQ(font->kerning(U'\u00E9', U'A'), 0);
    EXPECT_EQ(font->find(U'B'), nullptr);
}

TEST(BitmapFont, ObjectFormCarriesTheSameTable)
{
    auto font = fixtures::monospacedFont();
    // The kerning is added before the conversion so that the copy has a pair to carry as well as
    // glyphs.
    font->addKerning(U'A', U'V', -2);
    const auto copy = BitmapFont::fromValue(font->toValue());
    EXPECT_EQ(copy->name(), font->name());
    EXPECT_FLOAT_EQ(copy->lineHeight(), font->lineHeight());
    EXPECT_FLOAT_EQ(copy->baseline(), font->baseline());
    EXPECT_EQ(copy->glyphCount(), font->glyphCount());
    // Looks up the one glyph outside ASCII, which would be lost if ids were narrowed to a byte of
    // UTF-8 on the way.
    const auto* e = copy->find(U'\u00E9');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, font->find(U'\u00E9')->x);
    EXPECT_FLOAT_EQ(copy->kerning(U'A', U'V'), -2);
}

TEST(BitmapFont, RefusesMalformedTablesWithAnError)
{
    // The first three fail as documents: empty, cut short, and with the wrong root. The rest are
    // well formed but hold values out of range. The id 1114112 is 0x110000, one past the last
    // Unicode code point, and "nan" must not pass as a line height, since it would spread through
    // later arithmetic.
    const char* const bad[] = {
        "",
        "<font><chars>",
        "<notafont/>",
        R"(<font><chars><char id="-5" width="1" height="1"/></chars></font>)",
        R"(<font><chars><char id="1114112" width="1" height="1"/></chars></font>)",
        R"(<font><chars><char id="65" width="-3" height="1"/></chars></font>)",
        R"(<font><chars><char id="65" width="99999" height="1"/></chars></font>)",
        R"(<font><chars><char id="65" page="900"/></chars></font>)",
        R"(<font><common lineHeight="nan"/></font>)",
    };
    for (const auto* xml : bad) {
        EXPECT_THROW(BitmapFont::fromXml(xml), BitmapFontError) << xml;
    }
    // A value of the wrong kind is refused as a whole; below, an object is refused for one member
    // whose text is not a number.
    EXPECT_THROW(BitmapFont::fromValue(serial::Value("text")), BitmapFontError);
    auto object = serial::Value::object();
    object.asObject().set("lineHeight", "many");
    EXPECT_THROW(BitmapFont::fromValue(object), BitmapFontError);
}

TEST(BitmapFont, ReadsItsAmf3BytesAndRefusesBrokenOnes)
{
    const auto font = fixtures::monospacedFont();
    const auto copy = BitmapFont::fromAmf3(font->toAmf3());
    EXPECT_EQ(copy->glyphCount(), font->glyphCount());
    EXPECT_EQ(copy->find(U'Q')->x, font->find(U'Q')->x);
    auto bytes = font->toAmf3();
    // Keeping the first half leaves a plausible beginning, so the reader gets under way and then
    // runs out of bytes. That has to surface as the font's own error type.
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(BitmapFont::fromAmf3(bytes), BitmapFontError);
}
