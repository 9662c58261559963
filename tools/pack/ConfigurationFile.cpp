/*
 * Builds the configuration in memory and prints it as XML. Each record lives in a small document
 * of its own, which add() creates after checking the list name and the id; addCopy() goes through
 * add() and so keeps the same rules. xml() copies the records into one document and leaves the
 * stored ones untouched.
 */
#include "ConfigurationFile.h"

#include "PackError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace quor::pack {

// The document owns the `def` node that add() hands out, and a pugi::xml_node is only a handle
// into it. Entries are held by pointer so that they stay in place when their list grows; stored by
// value, they would move and leave callers with dead handles.
struct ConfigurationFile::Entry {
    std::string id;
    pugi::xml_document document;
    std::filesystem::path from;
};

const std::vector<std::string>& ConfigurationFile::listNames()
{
    // add() accepts only these names and xml() goes by them alone, so a list missing here could be
    // neither filled nor written.
    static const std::vector<std::string> names = {"assets", "atlases", "atlasimages", "buttons", "toggles",
        "constants", "images", "labels", "swfs", "xmls", "vfxs", "components", "mp3s"};
    return names;
}

// Both are defined here because deleting a unique_ptr<Entry> needs the complete type, which the
// header only declares.
ConfigurationFile::ConfigurationFile() = default;
ConfigurationFile::~ConfigurationFile() = default;

pugi::xml_node ConfigurationFile::add(const std::string& list, const std::string& id, const std::filesystem::path& from)
{
    const auto& names = listNames();
    if (std::find(names.begin(), names.end(), list) == names.end()) {
        throw PackError(from, "unknown configuration list <" + list + ">");
    }
    if (id.empty()) {
        throw PackError(from, "a record of <" + list + "> has no id");
    }
    // Ids are unique within one list; the same id may stand in two different lists.
    if (has(list, id)) {
        throw PackError(from, "the id \"" + id + "\" is already in <" + list + ">");
    }
    auto entry = std::make_unique<Entry>();
    entry->id = id;
    entry->from = from;
    auto def = entry->document.append_child("def");
    def.append_attribute("id") = id.c_str();
    _lists[list].push_back(std::move(entry));
    return def;
}

void ConfigurationFile::addCopy(const std::string& list, const pugi::xml_node& def, const std::filesystem::path& from)
{
    // A `def` without an id reads as an empty string, which add() rejects with PackError.
    auto copy = add(list, def.attribute("id").as_string(), from);
    for (const auto& attribute : def.attributes()) {
        // add() has already set the id, and copying it would write the attribute twice.
        if (std::string_view(attribute.name()) != "id") {
            copy.append_copy(attribute);
        }
    }
    for (const auto& child : def.children()) {
        copy.append_copy(child);
    }
}

bool ConfigurationFile::has(const std::string& list, const std::string& id) const
{
    const auto found = _lists.find(list);
    return found != _lists.end()
        && std::any_of(found->second.begin(), found->second.end(), [&](const auto& entry) { return entry->id == id; });
}

std::vector<std::pair<pugi::xml_node, std::filesystem::path>> ConfigurationFile::records(const std::string& list) const
{
    std::vector<std::pair<pugi::xml_node, std::filesystem::path>> out;
    if (const auto found = _lists.find(list); found != _lists.end()) {
        for (const auto& entry : found->second) {
            // The `def` element is the document's only top-level node. The returned handle is
            // valid only as long as this object lives.
            out.emplace_back(entry->document.first_child(), entry->from);
        }
    }
    return out;
}

std::string ConfigurationFile::xml() const
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = document.append_child("config");
    for (const auto& name : listNames()) {
        auto list = root.append_child(name.c_str());
        const auto found = _lists.find(name);
        // A list without records still gets its empty element.
        if (found == _lists.end()) {
            continue;
        }
        // Sorting pointers leaves the stored lists in the order they were added.
        std::vector<const Entry*> entries;
        for (const auto& entry : found->second) {
            entries.push_back(entry.get());
        }
        if (name == "assets") {
            std::stable_sort(
                entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
        }
        for (const auto* entry : entries) {
            list.append_copy(entry->document.first_child());
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

void setField(pugi::xml_node& def, std::string_view name, std::string_view value)
{
    if (value.empty()) {
        return;
    }
    // pugixml wants null-terminated text, which a string_view does not promise, hence the
    // temporary strings. Set each name once per record, since append_attribute adds a new
    // attribute and does not replace an old one.
    def.append_attribute(std::string(name).c_str()) = std::string(value).c_str();
}

} // namespace quor::pack
