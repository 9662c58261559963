/*
 * Collects the pack's finished files in memory, keyed by id, then writes them to one folder and
 * deletes what earlier builds left there. describe() and write() both take a file's name from
 * md5Name() over the same bytes, so the names recorded in the configuration match the files on
 * disk. The configuration text is passed to write() ready made, so describe() has to run before
 * that text is produced for the asset records to be in it.
 */
#include "AssetOutputs.h"

#include "Digest.h"
#include "FileBytes.h"
#include "PackError.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <regex>
#include <set>

namespace quor::pack {

namespace {

namespace fs = std::filesystem;

/// Only files named like this are the builder's, and only those does it remove.
const std::regex HostName("[0-9a-f]{32}\\.[a-z0-9]+");

std::string number(double value)
{
    return fmt::format("{}", value);
}

void removeStale(const fs::path& folder, const std::set<fs::path>& keep, bool onlyHostNames)
{
    // The error-code overload makes a missing folder, such as "faces" in a pack without faces,
    // mean that there is nothing to remove rather than throw.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return;
    }
    // Deletion waits until the walk is over, so the iterator never runs over a tree that changes
    // under it.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || keep.contains(entry.path())) {
            continue;
        }
        if (!onlyHostNames || std::regex_match(entry.path().filename().string(), HostName)) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale) {
        fs::remove(path, error);
    }
}

} // namespace

void AssetOutputs::add(AssetOutput output)
{
    const auto id = output.id;
    // A second output with the same id replaces the first.
    _outputs[id] = std::move(output);
}

void AssetOutputs::addFace(const std::string& fontId, std::string bytes)
{
    _faces[fontId] = std::move(bytes);
}

std::vector<std::string> AssetOutputs::ids() const
{
    std::vector<std::string> ids;
    for (const auto& [id, output] : _outputs) {
        ids.push_back(id);
    }
    return ids;
}

std::string AssetOutputs::md5Name(const std::string& assetId, const std::string& bytes)
{
    // The extension runs from the last dot, so "ui/a.b.png" gives the 32 digits and ".png". An id
    // without a dot makes substr throw std::out_of_range.
    return Digest::md5(bytes) + assetId.substr(assetId.rfind('.'));
}

void AssetOutputs::describe(ConfigurationFile& configuration) const
{
    for (const auto& [id, output] : _outputs) {
        auto def = configuration.add("assets", id, "the builder");
        // setField leaves out empty values, so a false flag or a size of zero gives no attribute
        // at all.
        setField(def, "hd", output.hd ? "true" : "");
        setField(def, "preload", output.preload ? "true" : "");
        setField(def, "width", output.width > 0 ? number(output.width) : "");
        setField(def, "height", output.height > 0 ? number(output.height) : "");
        for (std::size_t i = 0; i < output.bytes.size(); ++i) {
            setField(def, Scales[i].md5Field, md5Name(id, output.bytes[i]));
        }
    }
}

std::vector<std::string> AssetOutputs::write(const fs::path& folder, const std::string& configuration) const
{
    std::vector<std::string> written;
    std::set<fs::path> keep;
    // Puts the path in `keep` even when the file is unchanged; otherwise the cleanup below would
    // delete it.
    const auto put = [&](const fs::path& path, const std::string& bytes) {
        keep.insert(path);
        if (FileBytes::writeIfChanged(path, bytes)) {
            written.push_back(fs::relative(path, folder).generic_string());
        }
    };
    for (const auto& [id, output] : _outputs) {
        for (std::size_t i = 0; i < output.bytes.size(); ++i) {
            put(folder / md5Name(id, output.bytes[i]), output.bytes[i]);
            if (output.embed) {
                // The scales of an hd asset need names of their own here, as under the plain id
                // each would overwrite the last.
                put(folder / EmbedsFolder / (output.hd ? variantName(id, Scales[i]) : id), output.bytes[i]);
            }
        }
    }
    for (const auto& [fontId, bytes] : _faces) {
        put(folder / FacesFolder / (fontId + ".ttf"), bytes);
    }
    put(folder / ConfigurationName, configuration);
    put(folder / md5Name(ConfigurationName, configuration), configuration);
    // Cleanup comes last, when `keep` is complete. At the top level only files with host names go,
    // while the two subfolders lose everything this build did not put there.
    removeStale(folder, keep, true);
    removeStale(folder / EmbedsFolder, keep, false);
    removeStale(folder / FacesFolder, keep, false);
    return written;
}

} // namespace quor::pack
