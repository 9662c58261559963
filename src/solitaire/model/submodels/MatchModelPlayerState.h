#pragma once

#include "core/model/ModelParser.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace quor::solitaire {

/// What one player tells the server about their side of a match; the body of the player-state
/// upload. Besides its keys it holds the date of its last upload, read from `lastupdated` when
/// the state is filled (not when the field is written directly), or its creation time.
class MatchModelPlayerState : public core::ModelParser {
public:
    std::string lastupdated;
    std::int32_t readmessageindex = 0;
    std::int32_t numturns = 0;
    std::int32_t playerIndex = -1;

    QUOR_FIELDS(MatchModelPlayerState, (), (lastupdated, readmessageindex, numturns, playerIndex))

    MatchModelPlayerState();

    void parse(const serial::Value& data) override;

    /// Milliseconds since 1970, or not-a-number for a `lastupdated` that did not read as a date.
    double lastUpdatedMs() const { return _lastUpdatedMs; }

private:
    double _lastUpdatedMs;
};

/// The player states of one match by user id. States are made on first use and never removed,
/// so a state handed out stays the match's own.
class MatchModelPlayersStates {
public:
    /// The state of that user, made with the defaults when there is none.
    std::shared_ptr<MatchModelPlayerState> get(const std::string& userId);
    const MatchModelPlayerState* find(const std::string& userId) const;
    /// Fills the user's state from an object or its JSON text; throws what the fill throws.
    void merge(const std::string& userId, const serial::Value& state);
    const std::map<std::string, std::shared_ptr<MatchModelPlayerState>>& all() const { return _states; }

private:
    std::map<std::string, std::shared_ptr<MatchModelPlayerState>> _states;
};

} // namespace quor::solitaire
