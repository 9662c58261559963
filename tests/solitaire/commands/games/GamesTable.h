#pragma once

#include "../live/LiveServerTest.h"
#include "support/Relay.h"

#include "engine/runtime/Clock.h"

#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/SolitaireModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire::test {

/// Counts the completions a command reports.
struct Completions {
    int count = 0;
    std::function<void()> callback()
    {
        return [this] { ++count; };
    }
};

/// Two players, ann and bob, at the real server; ann invites bob to matches and bob joins.
/// The game plays as one of them at a time, with fresh models for each.
class GamesTable : public LiveServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A match that ann made with bob invited and bob joined; ann plays first.
    std::string invitedMatch();
    /// Fresh models, the login of who, and the match list as the server holds it.
    void playAs(const LiveAccount& who);
    void pollList();
    std::shared_ptr<MatchModel> match(const std::string& id) const;
    /// The game of the listed match, made (and dealt on my first turn) when there is none.
    std::shared_ptr<GameModel> game(const std::string& id) const;
    /// A move, and the turn passed to the other player.
    static void playTurn(GameModel& game, int moves = 1);
    /// The record the server holds of the match, as its owner reads it.
    nlohmann::json serverData(const std::string& id);
    /// The match's record in who's list.
    nlohmann::json serverMatch(const LiveAccount& who, const std::string& id);
    /// Requests the relay saw whose target starts with prefix.
    std::vector<testing::RelayExchange> seen(const std::string& prefix = "") const;
    /// A poller of the test's own, switched on.
    RefreshMatchesCommand& startPoller();

    LiveAccount ann;
    LiveAccount bob;
    std::shared_ptr<RefreshMatchesCommand> poller;
};

} // namespace quor::solitaire::test
