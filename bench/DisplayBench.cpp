/*
 * Runs the registered benchmarks and then the checks that compare the engine with its floors.
 * main() opens the GL context first, because every scene here draws into it. The measure functions
 * append to the shared figures() list, which printTable() shows and which decides the exit status.
 * Timings on their own carry an empty floor and always hold; ratios and counts are held against a
 * limit.
 */
#include "AllocationCounter.h"
#include "BareGlScene.h"
#include "BenchContext.h"
#include "CardScene.h"
#include "Figures.h"
#include "StartupBench.h"
#include "engine/display/Quad.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Sprite.h"
#include "engine/gpu/Gl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quor::bench {
namespace {

constexpr int NodesPerGroup = 10;
constexpr int TimedFrames = 60;
constexpr int Rounds = 5;
constexpr double MaxSlowdown = 1.15;
constexpr double MaxPerNodeGrowth = 1.5;

/// A stage of many small quads in groups of ten, every one moved each frame.
class NodeScene {
public:
    explicit NodeScene(int nodes)
    {
        display::Engine2D::Options options;
        options.rootFactory = [] { return create<display::Sprite>(); };
        _engine = create<display::Engine2D>(options);
        _engine->contextCreated(BenchContext::Width, BenchContext::Height);
        _engine->start();
        auto root = std::static_pointer_cast<display::Sprite>(_engine->root());
        std::shared_ptr<display::Sprite> group;
        for (int i = 0; i < nodes; ++i) {
            // A new group starts at quads 0, 10, 20 and so on, so 1,000 nodes make 100 groups.
            if (i % NodesPerGroup == 0) {
                group = create<display::Sprite>();
                root->addChild(group);
            }
            auto quad = create<display::Quad>(2, 2, 0xffffff);
            group->addChild(quad);
            _quads.push_back(quad);
        }
    }
    ~NodeScene() { _engine->dispose(); }

    void frame()
    {
        ++_tick;
        for (std::size_t i = 0; i < _quads.size(); ++i) {
            // The tick shifts every x by one point, wrapping at 300, so each frame has a change to
            // draw. Quad 10 at tick 1 stands at x 71.
            _quads[i]->setPosition(static_cast<double>((i * 7 + _tick) % 300), static_cast<double>(i % 560));
        }
        _engine->advance(16);
        _engine->renderIfChanged();
    }

private:
    std::shared_ptr<display::Engine2D> _engine;
    std::vector<std::shared_ptr<display::Quad>> _quads;
    std::size_t _tick = 0;
};

void measureCards()
{
    CardScene scene;
    // Declared after the scene whose texture it borrows, and therefore destroyed before it.
    BareGlScene bare(scene.placements(), scene.atlasTexture()->gpuTexture()->id());
    scene.frame(true);
    const int calls = scene.drawCalls();
    // One call for the plain background and one for all cards, which share an atlas.
    figures().push_back({"draw calls, 150 cards", static_cast<double>(calls), "= 2", calls == 2});

    scene.frame(true);
    // The frames already drawn take the first-use allocations out of the count. The difference is
    // taken before the figure is stored, as growing the list may allocate too.
    const auto before = AllocationCounter::count();
    scene.frame(true);
    const auto allocations = AllocationCounter::count() - before;
    figures().push_back({"heap allocations, steady frame", static_cast<double>(allocations), "= 0", allocations == 0});

    // The best of several alternating rounds, so that a busy moment of the machine counts once.
    double engineMs = 1e9;
    double bareMs = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        // Both sides wait for the GPU inside the timed call, so the ratio compares whole frames.
        // For example, 2.2 ms against 2.0 ms is 1.1 and holds.
        engineMs = std::min(engineMs, millisecondsOf([&] { scene.frame(true); }, TimedFrames));
        bareMs = std::min(bareMs, millisecondsOf([&] { bare.frame(); }, TimedFrames));
    }
    figures().push_back({"ms per frame, engine", engineMs, "", true});
    figures().push_back({"ms per frame, bare GL", bareMs, "", true});
    const double ratio = engineMs / bareMs;
    figures().push_back({"engine / bare GL", ratio, "<= 1.15", ratio <= MaxSlowdown});

    // Follows a round of moving frames, so a zero here shows that the engine noticed that nothing
    // changed.
    scene.stillFrame();
    const int stillCalls = scene.drawCalls();
    figures().push_back({"draw calls, unchanged frame", static_cast<double>(stillCalls), "= 0", stillCalls == 0});
}

void measureNodes()
{
    std::vector<double> perNode;
    for (const int nodes : {100, 1000, 10000}) {
        NodeScene scene(nodes);
        // An untimed first frame keeps the set-up work of a new scene out of the rounds.
        scene.frame();
        glFinish();
        double best = 1e9;
        for (int round = 0; round < Rounds; ++round) {
            // Only the engine's CPU work is timed: the GPU finishes outside it.
            double total = 0;
            for (int i = 0; i < TimedFrames / 4; ++i) {
                // Frames are timed one by one, 15 to a round, so that the wait for the GPU can
                // fall between them. Without that wait, queued work could slow a later frame.
                total += millisecondsOf([&] { scene.frame(); }, 1);
                glFinish();
            }
            best = std::min(best, total / (TimedFrames / 4));
        }
        // Microseconds per node: 2 ms for 1,000 nodes is 2.
        perNode.push_back(best * 1000 / nodes);
        figures().push_back({"CPU ms per frame, " + std::to_string(nodes) + " nodes", best, "", true});
    }
    // Compares the 10,000 and 1,000 node scenes; the 100 node scene is only reported, as fixed
    // costs weigh more on it.
    const double growth = perNode[2] / perNode[1];
    figures().push_back({"per-node cost 10,000 / 1,000", growth, "<= 1.5", growth <= MaxPerNodeGrowth});
}

void printTable()
{
    std::printf("\n%-44s %12s %10s %6s\n", "figure", "value", "floor", "holds");
    for (const auto& figure : figures()) {
        // Figures without a floor leave the last column blank, since they have nothing to meet.
        std::printf("%-44s %12.3f %10s %6s\n", figure.name.c_str(), figure.value, figure.floor.c_str(),
            figure.floor.empty() ? "" : (figure.holds ? "yes" : "no"));
    }
}

void cardFrame(benchmark::State& state)
{
    CardScene scene;
    for (auto _ : state) {
        scene.frame(true);
    }
}
BENCHMARK(cardFrame)->Unit(benchmark::kMillisecond);

void bareFrame(benchmark::State& state)
{
    // Needed only for its placements and its atlas texture; it must live as long as the bare scene
    // that draws with them.
    CardScene scene;
    BareGlScene bare(scene.placements(), scene.atlasTexture()->gpuTexture()->id());
    for (auto _ : state) {
        bare.frame();
    }
}
BENCHMARK(bareFrame)->Unit(benchmark::kMillisecond);

void nodeFrame(benchmark::State& state)
{
    NodeScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.frame();
        // The GPU wait is kept off the clock, so the result is the CPU cost, as in measureNodes().
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(nodeFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quor::bench

int main(int argc, char** argv)
{
    // The bench starts itself again as the processes its start-up and rest figures time.
    if (argc == 2 && std::string(argv[1]) == quor::bench::BareWindowFlag) {
        return quor::bench::bareWindowMain();
    }
    if (argc == 2 && std::string(argv[1]) == quor::bench::AtRestFlag) {
        return quor::bench::atRestMain();
    }
    const std::string failure = quor::bench::BenchContext::open();
    if (!failure.empty()) {
        std::fprintf(stderr, "no GL context: %s\n", failure.c_str());
        return 1;
    }
    // Takes the library's own options out of the arguments, so it must come before the benchmarks
    // run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // These run after the registered benchmarks and in sequence, so no two measurements compete
    // for the machine.
    quor::bench::measureCards();
    quor::bench::measureNodes();
    quor::bench::measureConfiguration();
    quor::bench::measureSecondWidget();
    quor::bench::measureParticles();
    quor::bench::measureServer();
    quor::bench::measureStartup();
    quor::bench::measureAtRest();
    quor::bench::printTable();
    // One missed floor is enough for exit status 1, which lets a calling script notice it.
    const bool allHold = std::all_of(quor::bench::figures().begin(), quor::bench::figures().end(),
        [](const quor::bench::Figure& figure) { return figure.holds; });
    return allHold ? 0 : 1;
}
