/*
 * Turns what a network says of a person into a user record. The constructor decodes the data, lets
 * parse() merge it and then sets the identity, while getSmallPic() later chooses among the
 * pictures that were merged.
 */
#include "core/social/SocialNetworkUser.h"

#include "core/logging/Log.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

namespace quor::core {

namespace {

constexpr const char* defaultPicture = "images/profile.gif";

/// The text of a key whose value counts as true; nothing for an absent, empty, zero or false one.
std::optional<std::string> trueText(const serial::Value& data, const std::string& key)
{
    const auto value = data.get(key);
    if (!value.toBool()) {
        return std::nullopt;
    }
    return value.toText();
}

/// A picture comes as an address or as {"data": {"url": address}}.
std::optional<std::string> pictureAddress(const serial::Value& data)
{
    const auto picture = data.get("picture");
    if (!picture.toBool()) {
        return std::nullopt;
    }
    if (!picture.isObject()) {
        return picture.toText();
    }
    return trueText(picture.get("data"), "url");
}

// Only a string is decoded; any other value passes through as it is. A failed decode gives null,
// which parse() ignores, so the record is still made.
serial::Value decoded(const serial::Value& data)
{
    if (!data.isString()) {
        return data;
    }
    try {
        return serial::Json::parse(data.asString());
    } catch (const serial::ParseError& error) {
        Log::warn("SocialNetworkUser user data does not decode: ", error.what());
        return nullptr;
    }
}

// A missing value leaves the field alone, so a later source overrides an earlier one only when it
// has something to say.
void take(std::optional<std::string>& field, std::optional<std::string> value)
{
    if (value) {
        field = std::move(value);
    }
}

} // namespace

std::string& SocialNetworkUser::DEFAULT_PIC()
{
    static std::string picture = defaultPicture;
    return picture;
}

SocialNetworkUser::SocialNetworkUser(std::string network, std::string userId, const serial::Value& data)
{
    parse(decoded(data));
    // Set after parse(), so the arguments decide the identity whatever the data holds. Network
    // "FB" with id "42" gives userid "FB_42", and a user without a name is shown as "42".
    loginNetwork = std::move(network);
    id = std::move(userId);
    userid = loginNetwork + "_" + id;
    if (name.empty()) {
        name = id;
    }
}

void SocialNetworkUser::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        return;
    }
    if (auto text = trueText(data, "name")) {
        name = std::move(*text);
    }
    // The order sets the precedence: with a picture "a" and a pic "b", _pic ends as "b". In the
    // same way gender wins over sex.
    take(_pic, pictureAddress(data));
    take(_pic, trueText(data, "photo"));
    take(_pic, trueText(data, "pic"));
    take(_pic_square, trueText(data, "pic_square"));
    take(sex, trueText(data, "sex"));
    take(sex, trueText(data, "gender"));
    take(locale, trueText(data, "locale"));
}

std::string SocialNetworkUser::getSmallPic() const
{
    if (_pic_square) {
        return *_pic_square;
    }
    if (_pic) {
        return *_pic;
    }
    return _pic_default;
}

} // namespace quor::core
