/*
 * Pins down how raw server replies are told apart and how values are made fit for a URL. Replies
 * are sorted by how they begin: a brace or bracket means JSON, markup means a web page, and other
 * text stays text. The URL helpers escape single values and spot plain HTTP addresses that leave
 * the machine. Each test runs a table of inputs through one static function.
 */
#include "core/service/QuorvaneReply.h"
#include "core/service/UrlValue.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

TEST(QuorvaneReply, ReadsJsonOnlyWhenTheReplyStartsWithABraceOrBracket)
{
    struct Case {
        serial::Value reply;
        const char* expectedJson;
    };
    // The first character decides, with no trimming: a blank before the brace keeps the whole
    // reply as text, and "17" stays a string. Empty, null and undefined replies become an empty
    // object, and a value that is already parsed passes through.
    const std::vector<Case> cases{
        {serial::Value(""), "{}"},
        {serial::Value(nullptr), "{}"},
        {serial::Value(), "{}"},
        {serial::Value("OK"), R"("OK")"},
        {serial::Value("17"), R"("17")"},
        {serial::Value(R"("quoted")"), R"("\"quoted\"")"},
        {serial::Value(R"( {"a":1})"), R"(" {\"a\":1}")"},
        {serial::Value(R"([{"id":"17"}])"), R"([{"id":"17"}])"},
        {serial::Value(R"({"a":[1,2]})"), R"({"a":[1,2]})"},
        {serial::Json::parse(R"({"kept":true})"), R"({"kept":true})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serial::Json::write(QuorvaneReply::parse(c.reply)), c.expectedJson);
    }
    // The opening brace commits the parser to JSON, so a broken record throws instead of falling
    // back to text.
    EXPECT_THROW(QuorvaneReply::parse(serial::Value("{not json")), serial::ParseError);
}

TEST(QuorvaneReply, TellsAPageFromAReplyWhateverItsCasingOrLead)
{
    for (const char* page : {"<html>", "<!DOCTYPE HTML>", "<!DOCTYPE html>", "<!-- x -->", "<HTML>", "<!doctype html>",
             "\xEF\xBB\xBF<html>", "\n  <Html lang=en>", "<?xml version=\"1.0\"?><html>", "<body>", "\t<HEAD>"}) {
        EXPECT_TRUE(QuorvaneReply::isPage(page)) << page;
    }
    // A leading "<" is not enough to make a page, nor is a tag further inside a record. A lone
    // blank or byte order mark has nothing after it to judge.
    for (const char* reply : {"", "OK", "17", "{\"a\":\"<html>\"}", "[]", "<3 from the lounge", " ", "\xEF\xBB\xBF"}) {
        EXPECT_FALSE(QuorvaneReply::isPage(reply)) << reply;
    }
}

TEST(UrlValue, EncodesOnlyWhatWouldSplitAValue)
{
    struct Case {
        const char* value;
        const char* encoded;
    };
    // Colons and commas stay as they are, so a list such as 17:3,18:1 remains readable. Text
    // beyond ASCII is escaped byte by byte: one accented letter of two bytes becomes %C3%A9.
    const std::vector<Case> cases{
        {"FB_1234", "FB_1234"},
        {"17:3,18:1", "17:3,18:1"},
        {"EAAB-x.y~z*()!'", "EAAB-x.y~z*()!'"},
        {"a/b?c#d&e=f+g%h i", "a%2Fb%3Fc%23d%26e%3Df%2Bg%25h%20i"},
        {"tab\there\x7f", "tab%09here%7F"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlValue::encode(c.value), c.encoded) << c.value;
    }
}

TEST(UrlValue, KnowsPlainHttpToAnotherHostFromLoopbackAndHttps)
{
    // The whole host has to match: a name that merely begins with "127." or "localhost" is still
    // another host.
    for (const char* url :
        {"http://example.com/x", "HTTP://192.0.2.1:9", "http://127.evil.com/", "http://localhost.com"}) {
        EXPECT_TRUE(UrlValue::isPlainToAnotherHost(url)) << url;
    }
    for (const char* url : {"https://example.com/x", "http://127.0.0.1:8080/me", "http://localhost/", "http://[::1]:80",
             "http://LOCALHOST:1"}) {
        EXPECT_FALSE(UrlValue::isPlainToAnotherHost(url)) << url;
    }
}

} // namespace
} // namespace quor::core
