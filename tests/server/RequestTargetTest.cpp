/*
 * Checks how a request target is split into decoded path segments and ordered query items, and how
 * access tokens are masked before a target is logged. parse() gives an empty result for a target
 * it refuses.
 */
#include "server/RequestTarget.h"

#include <gtest/gtest.h>

namespace quor::server::test {
namespace {

using Segments = std::vector<std::string>;

TEST(RequestTarget, DecodesEachSegmentOnItsOwnSoAnEncodedSlashStaysInside)
{
    // The path is split before it is decoded, so %2F yields a slash inside one segment. In the
    // query a plus sign means a space: 1+2 reads as "1 2".
    const auto target = RequestTarget::parse("/matches/a%2Fb/conversation/hello%20there%21?randomGame=true&x=1+2");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->segments(), (Segments{"matches", "a/b", "conversation", "hello there!"}));
    EXPECT_EQ(target->value("randomGame"), "true");
    EXPECT_EQ(target->value("x"), "1 2");
    EXPECT_FALSE(target->value("missing"));
}

TEST(RequestTarget, KeepsTheOrderOfQueryItemsAndEmptyValues)
{
    const auto target = RequestTarget::parse("/m?login_network=FB&access_token=&randomusers=");
    ASSERT_TRUE(target);
    using Items = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(target->query(), (Items{{"login_network", "FB"}, {"access_token", ""}, {"randomusers", ""}}));
}

TEST(RequestTarget, RefusesBrokenTargets)
{
    // Covers relative and absolute forms, escapes cut short and escapes with digits that are not
    // hexadecimal, in keys as well as values.
    for (const auto* text : {"", "relative/path", "/a%2", "/a%zz", "/a?b=%4", "/a?%g1=x", "http://host/a"})
        EXPECT_FALSE(RequestTarget::parse(text)) << text;
}

TEST(RequestTarget, MasksEveryAccessTokenForTheLog)
{
    EXPECT_EQ(RequestTarget::masked("/me/solitaire/data?login_network=FB&access_token=secret&x=1"),
        "/me/solitaire/data?login_network=FB&access_token=***&x=1");
    EXPECT_EQ(RequestTarget::masked("/a?access_token=one&access_token=two"), "/a?access_token=***&access_token=***");
    // Only a query key that matches in full is masked, not a longer key ending the same way, nor a
    // path.
    EXPECT_EQ(RequestTarget::masked("/a?my_access_token=kept"), "/a?my_access_token=kept");
    EXPECT_EQ(RequestTarget::masked("/access_token=path"), "/access_token=path");
}

} // namespace
} // namespace quor::server::test
