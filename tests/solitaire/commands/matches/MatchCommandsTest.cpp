/*
 * Adds an analytics recorder to the live server fixture and reads match state straight from the
 * server, apart from the game's own models.
 */
#include "MatchCommandsTest.h"

#include "support/Relay.h"

#include "core/service/QuorvaneServiceLocator.h"

#include <algorithm>

namespace quor::solitaire::test {

void MatchCommandsTest::SetUp()
{
    LiveServerTest::SetUp();
    analytic = std::make_shared<RecordingAnalytic>();
    core::QuorvaneServiceLocator::quorvaneAnalytic() = analytic;
}

void MatchCommandsTest::TearDown()
{
    // The base teardown settles the loop first, so a late event still reaches the recorder before
    // the locator is reset.
    LiveServerTest::TearDown();
    core::QuorvaneServiceLocator::reset();
}

nlohmann::json MatchCommandsTest::serverMatches(const LiveAccount& account)
{
    return directCall(account, "GET", "/matches/solitaire");
}

nlohmann::json MatchCommandsTest::serverMatch(const LiveAccount& account, const std::string& matchId)
{
    for (const auto& match : serverMatches(account)) {
        if (match.value("id", "") == matchId) {
            return match;
        }
    }
    return nullptr;
}

std::string MatchCommandsTest::arrangeInvitation(const LiveAccount& creator, const LiveAccount& invitee)
{
    return directCall(creator, "PUT", "/matches/solitaire", "", "invitedplayer=" + invitee.userId).get<std::string>();
}

std::size_t MatchCommandsTest::relayed(const std::string& method, const std::string& targetStart) const
{
    // Needs an earlier useRelay. The target is matched by its start, so "/matches/12" also counts
    // "/matches/123/..."; a closing "?" pins the whole path.
    const auto exchanges = relay->exchanges();
    return static_cast<std::size_t>(std::count_if(exchanges.begin(), exchanges.end(),
        [&](const auto& exchange) { return exchange.method == method && exchange.target.rfind(targetStart, 0) == 0; }));
}

} // namespace quor::solitaire::test
