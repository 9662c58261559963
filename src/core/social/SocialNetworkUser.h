#pragma once

#include "core/model/ModelParser.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::core {

/// One person on a social network: the signed-in player or a friend. Friend records are shared
/// by every screen that shows them, so a score or picture set on one is seen by all.
/// `userid` is fixed when the record is made and does not follow later changes of the network
/// or the id. The JSON form holds the public fields only: a user rebuilt from it has no picture.
class SocialNetworkUser : public ModelParser {
public:
    static constexpr std::int32_t NO_SCORE = -1;

    /// The picture of users who have none; settable.
    static std::string& DEFAULT_PIC();

    std::string loginNetwork;
    std::string id;
    std::string name;
    std::optional<std::string> sex;
    std::optional<std::string> locale;
    bool appInstalledByUser = true;
    /// The packed combined score from the network's score list.
    std::int32_t score = NO_SCORE;
    std::string userid;

    SocialNetworkUser() = default;
    /// data may be null, an object or a JSON text; a text that does not decode reads as nothing,
    /// with a warning.
    SocialNetworkUser(std::string network, std::string userId, const serial::Value& data = nullptr);

    /// Merges the keys the data carries with a true value, later ones winning: name, picture,
    /// photo, pic, pic_square, sex, gender, locale. Other keys are ignored.
    void parse(const serial::Value& data) override;

    void setPicUrl(std::string url) { _pic_square = std::move(url); }
    /// The square picture, else the picture, else the default at the time the record was made.
    std::string getSmallPic() const;

    QUOR_FIELDS(SocialNetworkUser, (), (loginNetwork, id, name, sex, locale, appInstalledByUser, score, userid))

private:
    std::optional<std::string> _pic;
    std::optional<std::string> _pic_square;
    std::string _pic_default = DEFAULT_PIC();
};

} // namespace quor::core
