#include "engine/runtime/Random.h"
#include "engine/serial/Json.h"
#include "solitaire/model/GameModels.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace quor::bench {
namespace {

constexpr std::uint64_t Seed = 7;

/// A solo game of the given number of steps, each one card moved from the top of a pile to
/// the top of another.
std::shared_ptr<solitaire::GameModel> playedGame(int steps)
{
    Random::seed(Seed);
    solitaire::GameModels games;
    auto game = games.getSinglePlayerGame();
    for (int step = 0; step < steps; ++step) {
        const auto from = std::string(solitaire::GameTable::PILE_IDS[Random::below(15)]);
        const auto to = std::string(solitaire::GameTable::PILE_IDS[Random::below(15)]);
        const auto length = game->getPileLength(from);
        if (from != to && length > 0) {
            game->moveCard(game->getCardModelAt(from, length - 1).id, to, game->getPileLength(to), true);
        }
        game->historyIncriment();
    }
    return game;
}

/// The record written, then merged into a second device's new game.
void gameRecordWriteAndMerge(benchmark::State& state)
{
    const auto game = playedGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto text = game->gameBlob().toJson();
        solitaire::GameModel other(serial::Json::parse(text), game->matchModelRef());
        benchmark::DoNotOptimize(other.gameBlob().moveHead);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(gameRecordWriteAndMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/// The floor: the same JSON dumped and parsed with no record behind it.
void gameRecordBareJson(benchmark::State& state)
{
    const auto value = serial::Json::parse(playedGame(static_cast<int>(state.range(0)))->gameBlob().toJson());
    for (auto _ : state) {
        const auto text = serial::Json::write(value);
        benchmark::DoNotOptimize(serial::Json::parse(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(gameRecordBareJson)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace quor::bench
