/*
 * Builds users from a network code, an id and optional data, and checks which values the data may
 * replace. Defaults stand wherever the data holds nothing usable, and the user id and score do not
 * come from the data at all. The round trip through toJson shows what survives when a user is
 * stored as text and rebuilt.
 */
#include "core/social/SocialNetworkUser.h"
#include "core/social/SocialNetwork.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

serial::Value json(const char* text)
{
    return serial::Json::parse(text);
}

TEST(SocialNetworkUser, AUserWithoutDataIsNamedByItsIdAndHasTheDefaultPicture)
{
    const SocialNetworkUser user(SocialNetwork::FACEBOOK, "123");
    EXPECT_EQ(user.userid, "FB_123");
    EXPECT_EQ(user.name, "123");
    EXPECT_EQ(user.score, -1);
    EXPECT_TRUE(user.appInstalledByUser);
    EXPECT_FALSE(user.sex);
    EXPECT_EQ(user.getSmallPic(), "images/profile.gif");
}

TEST(SocialNetworkUser, MergesOnlyTrueValuesLaterKeysWinning)
{
    // Each row gives the data and the name, picture and sex expected from it; a name of 7 means
    // the id was used for want of a better one.
    struct Case {
        const char* data;
        const char* name;
        const char* pic;
        std::optional<std::string> sex;
    };
    // Where several keys feed one field, the later wins: s.png over p.png, photo.png over
    // whole.png, f over female. A picture may be plain text or an object holding data.url. Empty
    // text, false, 0 and null are skipped, so the defaults stay. The number 42 becomes the text
    // 42.
    const Case cases[] = {
        {R"({"pic": "p.png", "pic_square": "s.png"})", "7", "s.png", std::nullopt},
        {R"({"picture": {"data": {"url": "u.png"}}, "name": "Ann"})", "Ann", "u.png", std::nullopt},
        {R"({"picture": "whole.png", "photo": "photo.png"})", "7", "photo.png", std::nullopt},
        {R"({"sex": "female", "gender": "f"})", "7", "images/profile.gif", "f"},
        {R"({"name": "", "sex": false, "pic": 0, "locale": null})", "7", "images/profile.gif", std::nullopt},
        {R"({"name": 42, "userid": "XX_1", "score": 9})", "42", "images/profile.gif", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const SocialNetworkUser user(SocialNetwork::FACEBOOK, "7", json(c.data));
        EXPECT_EQ(user.name, c.name);
        EXPECT_EQ(user.getSmallPic(), c.pic);
        EXPECT_EQ(user.sex, c.sex);
        EXPECT_EQ(user.userid, "FB_7");
        EXPECT_EQ(user.score, -1);
    }
}

TEST(SocialNetworkUser, ReadsItsOwnJsonTextBackWithoutThePicture)
{
    SocialNetworkUser user(SocialNetwork::GOOGLE, "9", json(R"({"name": "Bo", "sex": "m", "locale": "fr_FR"})"));
    user.setPicUrl("square.png");
    user.score = 77;
    const auto text = user.toJson();
    EXPECT_EQ(text.find("square"), std::string::npos);

    // The data is handed over as one string value, not a parsed object, so the constructor has to
    // parse it. The picture was left out of the text and the score of 77 is not read back, so both
    // return to their defaults.
    const SocialNetworkUser rebuilt(SocialNetwork::GOOGLE, "9", serial::Value(text));
    EXPECT_EQ(rebuilt.name, "Bo");
    EXPECT_EQ(rebuilt.sex, "m");
    EXPECT_EQ(rebuilt.locale, "fr_FR");
    EXPECT_EQ(rebuilt.getSmallPic(), "images/profile.gif");
    EXPECT_EQ(rebuilt.score, -1);

    EXPECT_EQ(user.keys(),
        (std::vector<std::string>{
            "loginNetwork", "id", "name", "sex", "locale", "appInstalledByUser", "score", "userid"}));
}

TEST(SocialNetworkUser, TextThatIsNotJsonReadsAsNoData)
{
    const SocialNetworkUser user(SocialNetwork::FACEBOOK, "5", serial::Value("{not json"));
    EXPECT_EQ(user.name, "5");
}

} // namespace
} // namespace quor::core
