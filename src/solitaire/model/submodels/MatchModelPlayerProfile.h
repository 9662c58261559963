#pragma once

#include "core/model/ModelParser.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quor::solitaire {

/// A player's name and picture as the server lists them with a match. A picture address sent
/// as the social network's JSON (`{"data": {"url": ...}}`) is reduced to its address; an empty
/// address is null.
class MatchModelPlayerProfile : public core::ModelParser {
public:
    std::optional<std::string> pictURL;
    std::string prettyName;
    std::string uid;

    QUOR_FIELDS(MatchModelPlayerProfile, (), (pictURL, prettyName, uid))

    void parse(const serial::Value& data) override;
};

/// The profiles of one match by user id; never shrinks.
class MatchModelPlayersProfiles {
public:
    /// The profile of that user; one that is missing is made from the id, with a warning.
    std::shared_ptr<MatchModelPlayerProfile> get(const std::string& userId);
    void merge(const std::string& userId, const serial::Value& profile);
    const std::map<std::string, std::shared_ptr<MatchModelPlayerProfile>>& all() const { return _profiles; }

private:
    std::map<std::string, std::shared_ptr<MatchModelPlayerProfile>> _profiles;
};

} // namespace quor::solitaire
