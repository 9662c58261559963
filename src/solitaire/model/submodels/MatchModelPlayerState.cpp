/*
 * Keeps a numeric date beside the received date text and holds one state object per user id. A
 * merge goes through get, so it fills the same object earlier callers hold, while find looks a
 * state up without creating one.
 */
#include "solitaire/model/submodels/MatchModelPlayerState.h"

#include "engine/runtime/Clock.h"
#include "solitaire/model/DateTextReader.h"

#include <limits>

namespace quor::solitaire {

MatchModelPlayerState::MatchModelPlayerState() : _lastUpdatedMs(static_cast<double>(Clock::wallMs()))
{
}

void MatchModelPlayerState::parse(const serial::Value& data)
{
    ModelParser::parse(data);
    const auto received = data.get("lastupdated");
    // An update without a date keeps the earlier one.
    if (received.isNullish() || lastupdated.empty()) {
        return;
    }
    // Not-a-number compares false with every number, so callers must expect ordered comparisons to
    // fail for an unreadable date.
    _lastUpdatedMs = readDateText(lastupdated).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::shared_ptr<MatchModelPlayerState> MatchModelPlayersStates::get(const std::string& userId)
{
    auto& state = _states[userId];
    if (!state) {
        state = std::make_shared<MatchModelPlayerState>();
    }
    return state;
}

const MatchModelPlayerState* MatchModelPlayersStates::find(const std::string& userId) const
{
    const auto found = _states.find(userId);
    return found == _states.end() ? nullptr : found->second.get();
}

void MatchModelPlayersStates::merge(const std::string& userId, const serial::Value& state)
{
    get(userId)->fill(state);
}

} // namespace quor::solitaire
