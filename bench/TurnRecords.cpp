#include "TurnRecords.h"

#include "engine/runtime/Random.h"
#include "solitaire/model/GameModels.h"

#include <nlohmann/json.hpp>

namespace quor::bench {
namespace {
constexpr std::uint64_t Seed = 11;
constexpr int StepsPerTurn = 12;
constexpr const char* InProgress = "inProgress";
constexpr const char* Done = "done";

// A card from the top of one pile to the top of another, as often as not a move the rules refuse:
// the record's size is what counts here.
void moveSomeCard(solitaire::GameModel& game)
{
    const auto& piles = solitaire::GameTable::PILE_IDS;
    const auto from = std::string(piles[Random::below(static_cast<std::uint32_t>(piles.size()))]);
    const auto to = std::string(piles[Random::below(static_cast<std::uint32_t>(piles.size()))]);
    const auto length = game.getPileLength(from);
    if (from != to && length > 0)
        game.moveCard(game.getCardModelAt(from, length - 1).id, to, game.getPileLength(to), true);
    game.historyIncriment();
}
} // namespace

std::vector<std::string> turnRecords(int turns)
{
    Random::seed(Seed);
    solitaire::GameModels games;
    auto game = games.getSinglePlayerGame();
    std::vector<std::string> records;
    for (int turn = 0; turn < turns; ++turn) {
        for (int step = 0; step < StepsPerTurn; ++step)
            moveSomeCard(*game);
        records.push_back(game->gameBlob().toJson());
    }
    return records;
}

std::string turnBody(const std::string& record, int turn, bool last, const std::string& next)
{
    return nlohmann::json{{"datablob", nlohmann::json::parse(record)}, {"player_state", {{"numturns", turn + 1}}},
        {"status", last ? Done : InProgress}, {"nextturnplayers", next}}
        .dump();
}

} // namespace quor::bench
