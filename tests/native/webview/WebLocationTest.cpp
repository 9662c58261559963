/*
 * Pins down how addresses are split, shortened for the log, resolved against a base and turned to
 * and from form text. Two tests run over tables of input and expected output and print the input
 * that failed.
 */
#include "native/webview/WebLocation.h"

#include <gtest/gtest.h>

namespace quor::native {
namespace {

TEST(WebLocation, ReadsTheFiveParts)
{
    // The scheme comes out in lower case, the user name is dropped and the port stays with the
    // host. Query and fragment are returned raw, while parameter searches both and decodes, so
    // "t+1" becomes "t 1".
    const WebLocation location("HTTP://user@host.example:8080/a/b?x=1&code=abc%20d#access_token=t+1");
    EXPECT_EQ(location.scheme(), "http");
    EXPECT_EQ(location.host(), "host.example:8080");
    EXPECT_EQ(location.path(), "/a/b");
    EXPECT_EQ(location.query(), "x=1&code=abc%20d");
    EXPECT_EQ(location.fragment(), "access_token=t+1");
    EXPECT_EQ(location.parameter("code"), "abc d");
    EXPECT_EQ(location.parameter("access_token"), "t 1");
    EXPECT_FALSE(location.parameter("missing"));
    EXPECT_TRUE(location.isWeb());
}

TEST(WebLocation, LogsNeitherQueryNorFragment)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://accounts.example/o/oauth2/approval?code=4/secret", "accounts.example/o/oauth2/approval"},
        {"http://localhost:9/?code=x#token=y", "localhost:9/"}, {"http://h", "h/"},
        {"urn:ietf:wg:oauth:2.0:oob?code=z", "ietf:wg:oauth:2.0:oob"}};
    for (const auto& [address, logged] : cases)
        EXPECT_EQ(WebLocation(address).hostAndPath(), logged) << address;
}

TEST(WebLocation, ResolvesReferencesAsABrowserWould)
{
    const WebLocation base("http://h:1/dir/page?q=1");
    // A bare name replaces the last segment, so "next" against "/dir/page" gives "/dir/next"; an
    // empty reference gives the base itself, query included.
    const std::vector<std::pair<std::string, std::string>> cases{{"https://o/x", "https://o/x"},
        {"//o/x", "http://o/x"}, {"/x?y=2", "http://h:1/x?y=2"}, {"next", "http://h:1/dir/next"},
        {"?z=3", "http://h:1/dir/page?z=3"}, {"", "http://h:1/dir/page?q=1"}};
    for (const auto& [reference, resolved] : cases)
        EXPECT_EQ(base.resolve(reference), resolved) << reference;
}

TEST(WebLocation, FormsRoundTripAndBrokenEscapesStayAsTheyAre)
{
    const WebLocation::Fields fields{{"name", "Ann Lee"}, {"pass", "a&b=c%"}, {"empty", ""}};
    EXPECT_EQ(WebLocation::formEncode(fields), "name=Ann%20Lee&pass=a%26b%3Dc%25&empty=");
    EXPECT_EQ(WebLocation::formDecode(WebLocation::formEncode(fields)), fields);
    EXPECT_EQ(WebLocation::decode("%zz%4"), "%zz%4");
    // Empty pieces between ampersands are dropped, "a" without a sign gets an empty value, and
    // "=b" keeps its empty name.
    EXPECT_EQ(WebLocation::formDecode("&&a&=b"), (WebLocation::Fields{{"a", ""}, {"", "b"}}));
}

} // namespace
} // namespace quor::native
