#pragma once

#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"
#include "solitaire/model/MatchModel.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::solitaire {

/// All of the player's matches in display order: my turn newest first, then their turn newest
/// first, then the rest newest first; equal ones keep their order. Records are never removed,
/// so the games that hold one keep seeing it filled. It also remembers the matches that a push
/// notification named before the server lists them, so that the next list request asks for them.
class MatchesModel {
public:
    static constexpr std::size_t kMaxInvisibleMatches = 10;

    std::vector<std::shared_ptr<MatchModel>> models;
    /// After every merge that received at least one record.
    Signal<> onChange;

    /// Merges the server's list: new ids are appended, listed ones filled in place, unmentioned
    /// ones stay. A record that cannot be merged whole (see MatchModel::parse) is skipped, with
    /// a warning; the others are merged. Answers the problems, one line per skipped record, or
    /// one line when the list itself is not a list (nothing changes then).
    std::vector<std::string> parse(const serial::Value& list);
    void sort();

    /// The listed record, or a new record holding only the id, which is not listed.
    std::shared_ptr<MatchModel> getMatchModel(const std::string& matchId) const;
    bool hasMatch(const std::string& matchId) const { return _byId.contains(matchId); }
    /// "id:matchRevisionId" per listed match, in display order.
    std::vector<std::string> getKnownMatches() const;

    /// Appends "id:0" for each remembered id still unlisted, latest remembered first, trimming
    /// the front of the list to kMaxInvisibleMatches before each; listed ids are forgotten.
    std::vector<std::string> addInvisibleMatchesToArray(std::vector<std::string> list);
    void addInvisibleMatch(const std::string& matchId);
    void removeInvisibleMatch(const std::string& matchId);

private:
    std::unordered_map<std::string, std::shared_ptr<MatchModel>> _byId;
    std::optional<std::vector<std::string>> _invisible;
};

} // namespace quor::solitaire
