#include "common/assets/defs/ConfigDef.h"
#include "engine/serial/Xml.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <string>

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

/// The floor: reading the same text into a document and visiting every attribute.
void configurationBareXml(benchmark::State& state)
{
    const auto text = configurationText(Entries);
    for (auto _ : state) {
        auto document = serial::XmlDocument::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(configurationBareXml)->Unit(benchmark::kMillisecond);

/// The configuration read from its text into every keyed list.
void configurationLoad(benchmark::State& state)
{
    const auto text = configurationText(Entries);
    for (auto _ : state) {
        auto document = serial::XmlDocument::parse(text);
        common::ConfigDef config(document.root());
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(configurationLoad)->Unit(benchmark::kMillisecond);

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

} // namespace
} // namespace quor::bench
