#include "AllocationCounter.h"
#include "Figures.h"
#include "common/assets/defs/ConfigDef.h"
#include "engine/serial/Xml.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::bench {
namespace {

/// A configuration of the shape the content pack writes: per entry one file, one atlas picture,
/// one button, one label and one constant.
std::string configurationText(int entries)
{
    std::string text = "<config>\n<assets>\n";
    for (int i = 0; i < entries; ++i)
        text += fmt::format(R"(<def id="images/picture_{0}.png" md5="{0:032x}.png" md5_2x="{1:032x}.png" )"
                            R"(md5_15x="{2:032x}.png" hd="true" preload="false" width="{3}" height="{4}"/>)"
                            "\n",
            i, i * 7 + 1, i * 13 + 2, 40 + i % 200, 30 + i % 100);
    text += "</assets>\n<atlasimages>\n";
    for (int i = 0; i < entries; ++i)
        text += fmt::format(R"(<def id="ingame-picture_{0}" scale9="10,10,{1},20"/>)"
                            "\n",
            i, 20 + i % 50);
    text += "</atlasimages>\n<buttons>\n";
    for (int i = 0; i < entries; ++i)
        text += fmt::format(R"(<def id="button_{0}" atlas="ingame" upSkin="button_up_{0}" downSkin="button_down_{0}" )"
                            R"(upLabelId="default_button" downLabelId="default_button_down" minWidth="100" )"
                            R"(minHeight="40" minTouchWidth="100" minTouchHeight="44"/>)"
                            "\n",
            i);
    text += "</buttons>\n<labels>\n";
    for (int i = 0; i < entries; ++i)
        text += fmt::format(R"(<def id="label_{0}" font="aclonica" size="{1}" color="0xffffff"/>)"
                            "\n",
            i, 9 + i % 20);
    text += "</labels>\n<constants>\n";
    for (int i = 0; i < entries; ++i)
        text += fmt::format(R"(<def id="constant_{0}" val="{0}"/>)"
                            "\n",
            i);
    text += "</constants>\n</config>\n";
    return text;
}

constexpr int Entries = 1000;

/// The configuration that the build's content pack holds; a made one of the same shape when the
/// pack has not been built.
std::string shippedConfiguration()
{
    std::ifstream in(std::string(QUOR_CONTENT_DIR) + "/config.xml", std::ios::binary);
    if (!in)
        return configurationText(Entries);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The floor: reading the same text into a document and visiting every attribute.
void configurationBareXml(benchmark::State& state)
{
    const auto text = shippedConfiguration();
    for (auto _ : state) {
        std::optional<serial::XmlDocument> document = serial::XmlDocument::parse(text);
        benchmark::DoNotOptimize(document);
        // Loading is measured, not the freeing that a game never does.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(configurationBareXml)->Unit(benchmark::kMillisecond);

/// The configuration read from its text into every keyed list.
void configurationLoad(benchmark::State& state)
{
    const auto text = shippedConfiguration();
    for (auto _ : state) {
        std::optional<serial::XmlDocument> document = serial::XmlDocument::parse(text);
        auto config = std::make_unique<common::ConfigDef>(document->root());
        benchmark::DoNotOptimize(config);
        state.PauseTiming();
        config.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(configurationLoad)->Unit(benchmark::kMillisecond);

/// Heap allocations of one load, per def: each def costs its record, its index entry and the
/// text of its long fields.
void configurationAllocations(benchmark::State& state)
{
    const auto text = shippedConfiguration();
    const auto document = serial::XmlDocument::parse(text);
    std::size_t defs = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = AllocationCounter::count();
        common::ConfigDef config(document.root());
        allocations = AllocationCounter::count() - before;
        defs = 0;
        for (const auto* list : {&config.assets, &config.atlases, &config.atlasimages, &config.buttons, &config.toggles,
                 &config.constants, &config.images, &config.labels, &config.swfs, &config.xmls, &config.vfxs,
                 &config.components, &config.mp3s})
            defs += (*list)->list().size();
    }
    state.counters["allocations per def"] = static_cast<double>(allocations) / static_cast<double>(defs);
}
BENCHMARK(configurationAllocations)->Iterations(3);

/// A lookup by id, in lists of growing length: the cost must not grow with the list.
void configurationLookup(benchmark::State& state)
{
    const auto entries = static_cast<int>(state.range(0));
    const auto document = serial::XmlDocument::parse(configurationText(entries));
    const common::ConfigDef config(document.root());
    const std::string id = fmt::format("button_{}", entries / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(config.buttons->get(id));
}
BENCHMARK(configurationLookup)->Arg(100)->Arg(10000);

constexpr int Rounds = 5;
constexpr int Loads = 200;
constexpr int Lookups = 1000000;
constexpr double MaxLoadOverParse = 3;
constexpr double MaxLookupGrowth = 1.5;

double lookupNs(int entries)
{
    const auto document = serial::XmlDocument::parse(configurationText(entries));
    const common::ConfigDef config(document.root());
    const std::string id = fmt::format("button_{}", entries / 2);
    return millisecondsOf([&] { benchmark::DoNotOptimize(config.buttons->get(id)); }, Lookups) * 1e6;
}

} // namespace

void measureConfiguration()
{
    const auto text = shippedConfiguration();
    // Loading is timed, not the freeing that the game never does: what is loaded is kept until
    // the round ends. The best of alternating rounds, so that a busy moment counts once.
    double bareMs = 1e9;
    double loadMs = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<serial::XmlDocument> documents;
        documents.reserve(Loads);
        bareMs
            = std::min(bareMs, millisecondsOf([&] { documents.push_back(serial::XmlDocument::parse(text)); }, Loads));
        documents.clear();
        std::vector<std::unique_ptr<common::ConfigDef>> configs;
        configs.reserve(Loads);
        loadMs = std::min(loadMs,
            millisecondsOf(
                [&] {
                    const auto document = serial::XmlDocument::parse(text);
                    configs.push_back(std::make_unique<common::ConfigDef>(document.root()));
                    documents.push_back(document);
                },
                Loads));
    }
    figures().push_back({"ms, configuration load", loadMs, "", true});
    figures().push_back({"ms, bare XML parse of it", bareMs, "", true});
    const double ratio = loadMs / bareMs;
    figures().push_back({"configuration load / bare XML", ratio, "<= 3", ratio <= MaxLoadOverParse});
    const double growth = lookupNs(10000) / lookupNs(100);
    figures().push_back({"lookup by id, 10,000 / 100", growth, "<= 1.5", growth <= MaxLookupGrowth});
}

} // namespace quor::bench
