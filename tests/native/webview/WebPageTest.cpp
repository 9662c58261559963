/*
 * Checks what the page parser keeps of an HTML page and that damaged or very long input neither
 * throws nor grows the result past its limit.
 */
#include "native/webview/WebPage.h"

#include <gtest/gtest.h>

namespace quor::native {
namespace {

TEST(WebPage, KeepsTheHeadingTheTextAndTheFirstForm)
{
    const auto page = WebPage::parse(R"(<!DOCTYPE html><html><head><title>T</title>
        <script>var x = "<p>no</p>";</script></head><body><!-- <p>hidden</p> -->
        <h1>Sign   in</h1><p>Fish &amp; chips</p><p class="error big">No such name</p>
        <form method="POST" action="/go"><input type=hidden name=state value="s&quot;1">
        <label>Name</label><input type="text" name="name" placeholder="Your name">
        <label>Passphrase</label><input type="password" name="pass"><input type="checkbox" name="skip">
        <button type="submit" name="decision" value="allow">Allow</button>
        <input type="submit" value="Later"></form>
        <form action="/other"><input name="ignored"></form></body></html>)");

    EXPECT_EQ(page.title, "Sign in");
    // The paragraphs in the script and in the comment must not appear here, and the one whose
    // class list contains "error" goes to page.error instead.
    EXPECT_EQ(page.paragraphs, std::vector<std::string>{"Fish & chips"});
    EXPECT_EQ(page.error, "No such name");
    ASSERT_TRUE(page.hasForm);
    EXPECT_EQ(page.method, "POST");
    EXPECT_EQ(page.action, "/go");
    // The hidden, text and password inputs count. The checkbox is left out, and so is the input of
    // the second form.
    ASSERT_EQ(page.fields.size(), 3U);
    EXPECT_EQ(page.fields[0].kind, WebPage::FieldKind::Hidden);
    EXPECT_EQ(page.fields[0].value, "s\"1");
    EXPECT_EQ(page.fields[1].placeholder, "Your name");
    // This input has no placeholder, so the label before it serves as one. The name field above
    // keeps its own "Your name" although its label says "Name".
    EXPECT_EQ(page.fields[2].placeholder, "Passphrase");
    EXPECT_EQ(page.fields[2].kind, WebPage::FieldKind::Password);
    ASSERT_EQ(page.buttons.size(), 2U);
    EXPECT_EQ(page.buttons[0].caption, "Allow");
    EXPECT_EQ(page.buttons[0].value, "allow");
    EXPECT_EQ(page.buttons[1].caption, "Later");
}

TEST(WebPage, BrokenOrHugePagesStayBounded)
{
    // Each piece ends or closes in the middle of something: a tag, an attribute, a comment, or an
    // element that was not opened.
    for (const auto* broken : {"<", "<p", "<input name=\"a", "<!--", "text only", "</form></p><button>"})
        EXPECT_NO_THROW(WebPage::parse(broken)) << broken;

    std::string many = "<form>";
    // This offers 1000 inputs and 1000 paragraphs in a form that is not closed; the limit holds
    // for fields, paragraphs and buttons together.
    for (int i = 0; i < 1000; ++i)
        many += "<input name=f><p>line</p>";
    const auto page = WebPage::parse(many);
    EXPECT_LE(page.fields.size() + page.paragraphs.size() + page.buttons.size(), WebPage::MaxElements);
}

} // namespace
} // namespace quor::native
