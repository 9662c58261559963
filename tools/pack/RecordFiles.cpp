/*
 * Loads hand-written XML records into the configuration and tests that the names in them resolve.
 * Reading passes on each def under its list's name along with the path of its file, and that path
 * comes back with the record so that a later error can point at it. Label sizes and the reference
 * checks work on the loaded configuration, so every file has to be read first: a button may name a
 * label kept in another file. The first fault throws, which leaves the records after it unchecked.
 */
#include "RecordFiles.h"

#include "FileBytes.h"
#include "PackError.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <array>

namespace quor::pack {

namespace {

namespace fs = std::filesystem;

/// The builder writes these lists itself.
const std::set<std::string> GeneratedLists = {"assets", "atlases"};
// Used for a label that names a font but has no size attribute.
constexpr int DefaultLabelSize = 12;

// Button attributes that each hold a picture name within the button's own atlas, without the atlas
// name in front.
constexpr std::array ButtonPictureFields = {"defaultSkin", "upSkin", "downSkin", "disabledSkin", "defaultSelectedSkin",
    "selectedUpSkin", "selectedDownSkin", "overSkin", "defaultIcon", "upIcon", "downIcon", "disabledIcon",
    "defaultSelectedIcon", "selectedUpIcon", "selectedDownIcon"};
// Button attributes that each hold the id of a record in the labels list.
constexpr std::array ButtonLabelFields = {"defaultLabelId", "upLabelId", "downLabelId", "disabledLabelId",
    "defaultSelectedLabelId", "selectedUpLabelId", "selectedDownLabelId"};

/// Checks the records of one list, each fault reported against the record's own file.
class ListCheck {
public:
    ListCheck(const ConfigurationFile& configuration, const PackIndex& index)
        : _configuration(configuration), _index(index)
    {
    }

    // Takes the atlas and the picture name apart, and looks up the atlas first so that the error
    // tells a wrong atlas from a wrong picture. The message joins the two with a dash, the form
    // that atlas image ids use.
    void region(const std::string& atlas, const std::string& name, const fs::path& from, const std::string& id) const
    {
        const auto found = _index.atlasRegions.find(atlas);
        if (found == _index.atlasRegions.end()) {
            throw PackError(from, fmt::format("\"{}\" names the unknown atlas \"{}\"", id, atlas));
        }
        if (!found->second.contains(name)) {
            throw PackError(from, fmt::format("\"{}\" names the unknown picture \"{}-{}\"", id, atlas, name));
        }
    }

    // Looks the target up in the configuration itself, not in the index, since styles refer to
    // other hand-written records.
    void record(const std::string& list, const std::string& target, const fs::path& from, const std::string& id) const
    {
        if (!_configuration.has(list, target)) {
            throw PackError(from, fmt::format("\"{}\" names \"{}\", which is not in <{}>", id, target, list));
        }
    }

    void asset(const std::string& url, const fs::path& from, const std::string& id) const
    {
        // A url with "http" anywhere in it counts as remote and is not looked up. Any other must
        // equal an asset id in the index exactly.
        if (url.find("http") == std::string::npos && !_index.assets.contains(url)) {
            throw PackError(from, fmt::format("\"{}\" names the unknown file \"{}\"", id, url));
        }
    }

    void font(const std::string& font, const fs::path& from, const std::string& id) const
    {
        if (!_index.fonts.contains(font)) {
            throw PackError(from, fmt::format("\"{}\" names the unknown font \"{}\"", id, font));
        }
    }

private:
    // Both are references, so the configuration and the index must outlive the checker.
    const ConfigurationFile& _configuration;
    const PackIndex& _index;
};

// A missing attribute reads as an empty string, so callers treat absent and empty alike and skip
// the check for both.
std::string text(const pugi::xml_node& def, const char* name)
{
    return def.attribute(name).as_string();
}

// The atlas has no fallback here, unlike for toggles: a button that names a picture but no atlas
// is looked up under the empty name. A button without pictures needs no atlas.
void checkButtons(const ConfigurationFile& configuration, const ListCheck& check)
{
    for (const auto& [def, from] : configuration.records("buttons")) {
        const auto id = text(def, "id");
        const auto atlas = text(def, "atlas");
        for (const auto* field : ButtonPictureFields) {
            if (const auto name = text(def, field); !name.empty()) {
                check.region(atlas, name, from, id);
            }
        }
        for (const auto* field : ButtonLabelFields) {
            if (const auto label = text(def, field); !label.empty()) {
                check.record("labels", label, from, id);
            }
        }
    }
}

void checkToggles(const ConfigurationFile& configuration, const ListCheck& check)
{
    for (const auto& [def, from] : configuration.records("toggles")) {
        const auto id = text(def, "id");
        if (const auto skin = text(def, "onSkin"); !skin.empty()) {
            const auto atlas = text(def, "atlas");
            // A toggle without an atlas takes its skin from "ingame".
            check.region(atlas.empty() ? "ingame" : atlas, skin, from, id);
        }
        // Only the button's existence matters here; its pictures and labels are covered by the
        // pass over the buttons.
        if (const auto thumb = text(def, "thumbButtonId"); !thumb.empty()) {
            check.record("buttons", thumb, from, id);
        }
        for (const auto* field : {"defaultLabelId", "onLabelId"}) {
            if (const auto label = text(def, field); !label.empty()) {
                check.record("labels", label, from, id);
            }
        }
    }
}

void checkAtlasImages(const ConfigurationFile& configuration, const ListCheck& check)
{
    for (const auto& [def, from] : configuration.records("atlasimages")) {
        const auto id = text(def, "id");
        // Splits at the first dash, so "ingame-button-up" means the picture "button-up" in the
        // atlas "ingame". Later dashes belong to the picture's name.
        const auto dash = id.find('-');
        if (dash == std::string::npos) {
            // An id without a dash stands for the "default" picture of "ingame", whatever the id
            // says, so that picture must exist.
            check.region("ingame", "default", from, id);
        } else {
            check.region(id.substr(0, dash), id.substr(dash + 1), from, id);
        }
    }
}

void checkFiles(const ConfigurationFile& configuration, const ListCheck& check)
{
    for (const auto* list : {"images", "swfs", "xmls", "vfxs", "mp3s"}) {
        for (const auto& [def, from] : configuration.records(list)) {
            // A record without a url refers to no file and passes.
            if (const auto url = text(def, "url"); !url.empty()) {
                check.asset(url, from, text(def, "id"));
            }
        }
    }
}

} // namespace

void RecordFiles::read(const std::vector<fs::path>& files, ConfigurationFile& configuration)
{
    for (const auto& file : files) {
        const auto bytes = FileBytes::read(file);
        pugi::xml_document document;
        const auto result = document.load_buffer(bytes.data(), bytes.size());
        if (!result) {
            throw PackError(file, fmt::format("not XML at byte {}: {}", result.offset, result.description()));
        }
        for (const auto& list : document.document_element().children()) {
            // Text directly under the root is not a list.
            if (list.type() != pugi::node_element) {
                continue;
            }
            // Tested before the records, so even an empty list of this name is refused.
            if (GeneratedLists.contains(list.name())) {
                throw PackError(file, std::string("<") + list.name() + "> is written by the builder");
            }
            // Children with another element name are passed over without an error.
            for (const auto& def : list.children("def")) {
                configuration.addCopy(list.name(), def, file);
            }
        }
    }
}

// The sets drop repeats: labels asking for one font at 12, 12 and 24 yield {12, 24}. A label
// without a font is skipped before its size is looked at, so that size is not checked.
std::map<std::string, std::set<int>> RecordFiles::labelSizes(const ConfigurationFile& configuration)
{
    std::map<std::string, std::set<int>> sizes;
    for (const auto& [def, from] : configuration.records("labels")) {
        const auto font = text(def, "font");
        if (font.empty()) {
            continue;
        }
        // The default applies only when the attribute is missing. A value that is not a number
        // reads as 0 and fails the range test below.
        const auto size = def.attribute("size").as_int(DefaultLabelSize);
        if (size < 1 || size > MaxLabelSize) {
            throw PackError(from, fmt::format("\"{}\" has the font size {}", text(def, "id"), size));
        }
        sizes[font].insert(size);
    }
    return sizes;
}

// The index must already list everything the pack provides, because whatever is absent from it
// counts as unknown. For a label only the font's name is compared, not its size.
void RecordFiles::check(const ConfigurationFile& configuration, const PackIndex& index)
{
    const ListCheck check(configuration, index);
    for (const auto& [def, from] : configuration.records("labels")) {
        if (const auto font = text(def, "font"); !font.empty()) {
            check.font(font, from, text(def, "id"));
        }
    }
    checkButtons(configuration, check);
    checkToggles(configuration, check);
    checkAtlasImages(configuration, check);
    checkFiles(configuration, check);
}

} // namespace quor::pack
