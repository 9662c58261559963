/*
 * Checks the parser for the one kind of user query the server accepts: known fields from the user
 * table, chosen by uid. A result holds either a query with its fields and ids or an error text.
 */
#include "server/SocialQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor::server::test {
namespace {

TEST(SocialQuery, ReadsTheFriendDetailsAndSingleUserFormsTheGameSends)
{
    // The ids may be spaced or quoted. The second 12 is dropped and the rest keep their order,
    // giving 12, 7, 40.
    const auto details = SocialQuery::parse("SELECT uid, profile_update_time, birthday_date, pic_square, username, "
                                            "pic, hometown_location, sex FROM user WHERE uid IN (12,7, 12 , '40')");
    ASSERT_TRUE(details.query) << details.error;
    EXPECT_EQ(details.query->fields,
        (std::vector<std::string>{"uid", "profile_update_time", "birthday_date", "pic_square", "username", "pic",
            "hometown_location", "sex"}));
    EXPECT_EQ(details.query->ids, (std::vector<std::int64_t>{12, 7, 40}));

    // Keywords and the table name match in either case, and an equals sign gives a list of one id.
    const auto single = SocialQuery::parse("select uid, pic from USER where uid = 5");
    ASSERT_TRUE(single.query) << single.error;
    EXPECT_EQ(single.query->ids, (std::vector<std::int64_t>{5}));

    // An empty list is a valid query for nobody, not an error.
    const auto nobody = SocialQuery::parse("SELECT uid FROM user WHERE uid IN ()");
    ASSERT_TRUE(nobody.query) << nobody.error;
    EXPECT_TRUE(nobody.query->ids.empty());
}

TEST(SocialQuery, RefusesEveryOtherTextWithAReason)
{
    // Each text departs from the accepted form in some way. The 19-digit id would still fit a
    // signed 64-bit number, yet it is refused too.
    const std::vector<std::string> refused = {
        "",
        "SELECT * FROM user WHERE uid = 1",
        "SELECT uid, password FROM user WHERE uid = 1",
        "SELECT uid FROM accounts WHERE uid = 1",
        "SELECT uid FROM user WHERE name = 'ada'",
        "SELECT uid FROM user WHERE uid = 1 OR 1 = 1",
        "SELECT uid FROM user WHERE uid = 1; DROP TABLE accounts",
        "SELECT uid FROM user WHERE uid IN (1, 2",
        "SELECT uid FROM user WHERE uid IN (1,, 2)",
        "SELECT uid FROM user WHERE uid IN (1, 'x')",
        "SELECT uid FROM user WHERE uid = '1",
        "SELECT uid FROM user WHERE uid = -1",
        "SELECT uid FROM user WHERE uid = 1234567890123456789",
        "SELECT uid FROM user WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = me())",
        "SELECT uid, FROM user WHERE uid = 1",
    };
    for (const auto& text : refused) {
        const auto parsed = SocialQuery::parse(text);
        EXPECT_FALSE(parsed.query) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

TEST(SocialQuery, BoundsTheTextAndTheNumberOfIds)
{
    // Starting at 0 and running up to MaxIds gives MaxIds + 1 ids. They all differ, because
    // repeats would be dropped.
    std::string many = "SELECT uid FROM user WHERE uid IN (0";
    for (std::size_t id = 1; id <= SocialQuery::MaxIds; ++id)
        many += "," + std::to_string(id);
    EXPECT_FALSE(SocialQuery::parse(many + ")").query);
    // The query itself is valid; trailing spaces alone push it past the size limit.
    EXPECT_FALSE(
        SocialQuery::parse("SELECT uid FROM user WHERE uid = 1" + std::string(SocialQuery::MaxQueryBytes, ' ')).query);
}

} // namespace
} // namespace quor::server::test
