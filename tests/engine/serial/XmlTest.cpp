/*
 * Drives the XML reader through a small configuration document and through input it must refuse.
 * XmlDocument::parse either returns a document or throws ParseError; from its root the tests walk
 * by name, by sibling and by list, and read attributes and text. Elements are light handles that
 * test false when nothing was found, so lookups can be chained and loops end by themselves.
 */
#include "engine/serial/Xml.h"
#include "engine/serial/Errors.h"

#include <gtest/gtest.h>

using quor::serial::ParseError;
using quor::serial::XmlDocument;
using quor::serial::XmlElement;

namespace {

// The commented-out def must not show up in lists, and the spaces around and inside the CDATA
// section are there to be counted.
const char* const configText = R"(<?xml version="1.0" encoding="utf-8"?>
<config>
  <buttons>
    <comment>Buttons of the home screen</comment>
    <def id="play" upSkin="ui/play.png" width="120" empty=""/>
    <!-- retired: <def id="old"/> -->
    <def id="close"><label>Close &amp; leave</label></def>
  </buttons>
  <constants>
    <def id="speed" value="1.5"/>
    <def id="greeting">  <![CDATA[ Hello <b>you</b> ]]>  </def>
  </constants>
</config>)";

TEST(Xml, ReadsDefinitionListsByAttributesAndChildren)
{
    const auto document = XmlDocument::parse(configText);
    const auto root = document.root();
    EXPECT_EQ(root.name(), "config");

    const auto buttons = root.child("buttons");
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons.child("comment").text(), "Buttons of the home screen");
    const auto defs = buttons.children("def");
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].attribute("id"), "play");
    EXPECT_EQ(defs[0].attribute("width"), "120");
    EXPECT_EQ(defs[0].attribute("empty"), "");
    // A missing attribute is nullopt, while one written as empty="" is an empty string, so a
    // caller can tell the two apart.
    EXPECT_EQ(defs[0].attribute("height"), std::nullopt);
    EXPECT_FALSE(defs[0].hasChildElements());
    ASSERT_EQ(defs[0].attributes().size(), 4u);
    // Attributes keep the order in which they were written: id, upSkin, width, empty.
    EXPECT_EQ(defs[0].attributes()[1].first, "upSkin");
    EXPECT_EQ(defs[1].child("label").text(), "Close & leave");
    EXPECT_TRUE(defs[1].hasChildElements());
    EXPECT_FALSE(root.child("sounds"));
    // Asking a missing element for a child gives another missing element rather than a failure, so
    // a path can be followed and tested once at its end.
    EXPECT_FALSE(root.child("sounds").child("def"));
}

TEST(Xml, IteratesElementsOnlyInDocumentOrder)
{
    const auto root = XmlDocument::parse(configText).root();
    std::vector<std::string> names;
    // The line breaks and indentation between tags are text nodes in the source; the walk has to
    // step over them, or unnamed entries would appear in the list.
    for (auto child = root.firstChild(); child; child = child.nextSibling()) {
        names.push_back(child.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"buttons", "constants"}));

    const auto buttons = root.child("buttons");
    std::vector<std::string> ids;
    // The named walk passes over the comment element that stands before the first def.
    for (auto def = buttons.child("def"); def; def = def.nextSibling("def")) {
        ids.push_back(def.attribute("id").value_or("?"));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"play", "close"}));
    // The three are the comment element and two defs; the XML comment between them does not count.
    EXPECT_EQ(buttons.children().size(), 3u);
}

TEST(Xml, GivesTextAndCdataAsTheyStand)
{
    const auto constants = XmlDocument::parse(configText).root().child("constants");
    // Nothing is trimmed: two spaces before the section and one inside it make the three on each
    // side. Markup inside CDATA remains literal text, so the b tags do not become elements.
    EXPECT_EQ(constants.children("def")[1].text(), "   Hello <b>you</b>   ");
    EXPECT_EQ(constants.children("def")[0].xml(), R"(<def id="speed" value="1.5"/>)");
}

TEST(Xml, ElementsOutliveTheirDocumentObject)
{
    // The element is assigned inside the block and read after the document object is destroyed, so
    // the handle itself has to keep the parsed tree alive.
    XmlElement kept;
    {
        const auto document = XmlDocument::parse("<a><b x=\"1\"/></a>");
        kept = document.root().child("b");
    }
    EXPECT_EQ(kept.attribute("x"), "1");
}

TEST(Xml, RejectsTruncatedMalformedDeepAndLargeText)
{
    const std::string valid = "<config><labels><def id=\"t\" size=\"12\"/></labels></config>";
    ASSERT_NO_THROW(XmlDocument::parse(valid));
    // Tries each proper prefix, from the empty text to the one lacking just the final bracket. The
    // full length is left out because it parses, as the line above establishes.
    for (std::size_t cut = 0; cut < valid.size(); ++cut) {
        EXPECT_THROW(XmlDocument::parse(valid.substr(0, cut)), ParseError) << "cut at " << cut;
    }
    // In order: crossed tags, an unquoted attribute value, text without an element, a document
    // without a root, and two roots.
    for (const char* bad : {"<a><b></a>", "<a x=1/>", "plain text", "<!-- only a comment -->", "<a></a><b></b>"}) {
        EXPECT_THROW(XmlDocument::parse(bad), ParseError) << bad;
    }
    // The tags balance, so the refusal comes from the nesting depth of 10,000 and not from a
    // missing end tag. Such a limit matters to code that descends the tree recursively.
    std::string deep;
    for (int i = 0; i < 10'000; ++i) {
        deep += "<e>";
    }
    for (int i = 0; i < 10'000; ++i) {
        deep += "</e>";
    }
    EXPECT_THROW(XmlDocument::parse(deep), ParseError);
    // The same text parsed under the default limits, so here the ten-byte limit is what refuses
    // it.
    EXPECT_THROW(XmlDocument::parse(valid, {.maxBytes = 10}), ParseError);
}

TEST(Xml, SaysOnWhichLineTheFaultLies)
{
    try {
        XmlDocument::parse("<a>\n<b>\n</c>\n</a>");
        // Reached when parse returns normally; without it the test would pass although nothing was
        // thrown.
        FAIL() << "parsed";
    } catch (const ParseError& error) {
        // Lines count from 1: the end tag that does not match the open b stands on the third.
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
}

} // namespace
