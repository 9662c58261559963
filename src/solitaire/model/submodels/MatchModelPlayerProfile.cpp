#include "solitaire/model/submodels/MatchModelPlayerProfile.h"

#include "core/logging/Log.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

namespace quor::solitaire {

namespace {
// A picture that comes as the social network's own JSON: its address is under data.url.
std::optional<std::string> addressInside(const std::string& text)
{
    try {
        const auto url = serial::Json::parse(text).get("data").get("url");
        if (url.isNullish()) {
            return std::nullopt;
        }
        return url.toText();
    } catch (const serial::ParseError&) {
        // Text that opens like JSON but does not parse leaves the picture field as received; other
        // exceptions pass through.
        return std::nullopt;
    }
}
} // namespace

void MatchModelPlayerProfile::parse(const serial::Value& data)
{
    ModelParser::parse(data);
    if (pictURL && pictURL->starts_with("{")) {
        if (auto address = addressInside(*pictURL)) {
            pictURL = std::move(address);
        }
    }
    // Tested after the unwrapping, so an empty address found inside the JSON becomes null too.
    if (pictURL && pictURL->empty()) {
        pictURL.reset();
    }
}

std::shared_ptr<MatchModelPlayerProfile> MatchModelPlayersProfiles::get(const std::string& userId)
{
    auto& profile = _profiles[userId];
    if (!profile) {
        core::Log::warn("Profile does not exist for [", userId, "]");
        profile = std::make_shared<MatchModelPlayerProfile>();
        profile->uid = userId;
        profile->prettyName = userId;
    }
    return profile;
}

void MatchModelPlayersProfiles::merge(const std::string& userId, const serial::Value& profile)
{
    auto& held = _profiles[userId];
    if (!held) {
        held = std::make_shared<MatchModelPlayerProfile>();
    }
    held->fill(profile);
}

} // namespace quor::solitaire
