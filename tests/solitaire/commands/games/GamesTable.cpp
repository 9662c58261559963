#include "GamesTable.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"

namespace quor::solitaire::test {

void GamesTable::SetUp()
{
    LiveServerTest::SetUp();
    ann = account("ann");
    bob = account("bob");
}

void GamesTable::TearDown()
{
    if (poller) {
        poller->dispose();
        poller.reset();
    }
    SolitaireModel::currentGameModel().reset();
    LiveServerTest::TearDown();
}

std::string GamesTable::invitedMatch()
{
    const auto id = directCall(ann, "PUT", "/matches/solitaire", "", "invitedplayer=" + bob.userId);
    const auto matchId = id.is_string() ? id.get<std::string>() : std::string();
    directCall(bob, "PUT", "/matches/" + matchId + "/players/me");
    return matchId;
}

void GamesTable::playAs(const LiveAccount& who)
{
    logout();
    loginAs(who);
    pollList();
}

void GamesTable::pollList()
{
    bool listed = false;
    SolitaireCommandsService::getMatches([&listed] { listed = true; });
    ASSERT_TRUE(runUntil([&] { return listed; }));
}

std::shared_ptr<MatchModel> GamesTable::match(const std::string& id) const
{
    return SolitaireModel::matches()->getMatchModel(id);
}

std::shared_ptr<GameModel> GamesTable::game(const std::string& id) const
{
    return SolitaireModel::gameModels()->getGame(match(id));
}

void GamesTable::playTurn(GameModel& game, int moves)
{
    for (int move = 0; move < moves; ++move) {
        game.historyIncriment();
    }
    game.nextTurn();
}

nlohmann::json GamesTable::serverData(const std::string& id)
{
    const auto reply = directCall(ann, "GET", "/matches/" + id + "/data");
    const auto text = reply.value("dataBlob", std::string());
    return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
}

nlohmann::json GamesTable::serverMatch(const LiveAccount& who, const std::string& id)
{
    for (const auto& record : directCall(who, "GET", "/matches/solitaire")) {
        if (record.value("id", std::string()) == id) {
            return record;
        }
    }
    return {};
}

std::vector<testing::RelayExchange> GamesTable::seen(const std::string& prefix) const
{
    std::vector<testing::RelayExchange> picked;
    for (const auto& exchange : relay->exchanges()) {
        if (exchange.target.rfind(prefix, 0) == 0) {
            picked.push_back(exchange);
        }
    }
    return picked;
}

RefreshMatchesCommand& GamesTable::startPoller()
{
    poller = create<RefreshMatchesCommand>();
    poller->setPaused(false);
    return *poller;
}

} // namespace quor::solitaire::test
