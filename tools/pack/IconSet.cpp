/*
 * Answers icon lookups from JSON icon sets, parsing each file once and keeping the result. The
 * mutex is held through the parse, so two threads never load the same set twice, though a lookup
 * in another set waits too. Aliases are resolved while loading, so a lookup is a plain map search.
 */
#include "IconSet.h"

#include "FileBytes.h"
#include "PackError.h"

#include <nlohmann/json.hpp>

namespace quor::pack {

namespace {

using nlohmann::json;

/// Aliases may point at aliases; a longer chain than this is a loop.
constexpr int MaxAliasDepth = 8;
constexpr double DefaultIconSide = 16;

} // namespace

IconSet::IconSet(std::map<std::string, std::filesystem::path> files) : _files(std::move(files))
{
}

std::optional<Icon> IconSet::find(const std::string& prefix, const std::string& name)
{
    const std::lock_guard lock(_mutex);
    const auto file = _files.find(prefix);
    if (file == _files.end()) {
        return std::nullopt;
    }
    auto loaded = _loaded.find(prefix);
    if (loaded == _loaded.end()) {
        // When load throws, nothing is stored, and the next request tries the file again.
        loaded = _loaded.emplace(prefix, load(file->second)).first;
    }
    const auto icon = loaded->second.find(name);
    if (icon == loaded->second.end()) {
        return std::nullopt;
    }
    return icon->second;
}

IconSet::Icons IconSet::load(const std::filesystem::path& file)
{
    try {
        const auto document = json::parse(FileBytes::read(file));
        const auto width = document.value("width", DefaultIconSide);
        const auto height = document.value("height", DefaultIconSide);
        Icons icons;
        for (const auto& [name, entry] : document.at("icons").items()) {
            icons[name] = Icon{entry.at("body").get<std::string>(), entry.value("width", width),
                entry.value("height", height), entry.value("hFlip", false), entry.value("vFlip", false)};
        }
        const auto aliases = document.value("aliases", json::object());
        for (const auto& [name, entry] : aliases.items()) {
            auto parent = entry.at("parent").get<std::string>();
            bool hFlip = entry.value("hFlip", false);
            bool vFlip = entry.value("vFlip", false);
            // Flips along the chain combine by exclusive or. If a flips b and b flips c, both
            // horizontally, true != true gives false and a is drawn like c. The walk may stop at
            // an alias resolved earlier, whose stored flips already include its own chain.
            for (int depth = 0; depth < MaxAliasDepth && !icons.contains(parent) && aliases.contains(parent); ++depth) {
                const auto& next = aliases.at(parent);
                hFlip = hFlip != next.value("hFlip", false);
                vFlip = vFlip != next.value("vFlip", false);
                parent = next.at("parent").get<std::string>();
            }
            // An alias whose chain ends at no icon, or is too long, is left out, so find returns
            // nothing for it.
            if (const auto found = icons.find(parent); found != icons.end()) {
                auto icon = found->second;
                icon.hFlip = icon.hFlip != hFlip;
                icon.vFlip = icon.vFlip != vFlip;
                icons[name] = std::move(icon);
            }
        }
        return icons;
    } catch (const json::exception& error) {
        throw PackError(file, std::string("not an icon set: ") + error.what());
    }
}

} // namespace quor::pack
