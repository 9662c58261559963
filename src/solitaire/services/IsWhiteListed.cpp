/*
 * Answers whether the current social-network user is on the tester list, searching it only when
 * the user differs from the last one decided. The list and the cached answer share one static
 * state, so replacing the list has to clear both.
 */
#include "solitaire/services/IsWhiteListed.h"

#include "core/logging/Log.h"
#include "solitaire/services/SolitaireService.h"

#include <algorithm>

namespace quor::solitaire {
namespace {

struct Testers {
    std::vector<std::string> ids;
    /// The user the answer was decided for.
    std::optional<std::string> decidedFor;
    bool answer = false;
};

Testers& testers()
{
    static Testers state;
    return state;
}

} // namespace

bool IsWhiteListed::isWhiteListed()
{
    const auto user = SolitaireService::authentication().socialNetworkInfo();
    if (!user) {
        return false;
    }
    auto& state = testers();
    // An empty decidedFor equals no id, so the first question after a new list always searches.
    if (state.decidedFor != user->id) {
        state.decidedFor = user->id;
        state.answer = std::find(state.ids.begin(), state.ids.end(), user->id) != state.ids.end();
    }
    return state.answer;
}

void IsWhiteListed::setTesterList(const std::vector<std::string>& ids)
{
    auto& state = testers();
    state.ids.clear();
    state.decidedFor.reset();
    state.answer = false;
    for (const auto& id : ids) {
        if (!isTesterId(id)) {
            core::Log::warn("IsWhiteListed: not a tester id: [", id, "]");
            continue;
        }
        state.ids.push_back(id);
    }
}

const std::vector<std::string>& IsWhiteListed::testerList()
{
    return testers().ids;
}

bool IsWhiteListed::isTesterId(const std::string& id)
{
    if (id.size() < MIN_ID_DIGITS || id.size() > MAX_ID_DIGITS) {
        return false;
    }
    // Signs, spaces and letters are refused: "1234567" passes, while "123456" is too short and
    // "+1234567" has a sign.
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace quor::solitaire
