#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace quor::pack {

/// The configuration file the game reads: thirteen lists of records, each record a `def` element whose
/// attributes are the record's fields. Records come from the builder and from hand-written record
/// files; each remembers the file it came from, for errors about it.
class ConfigurationFile {
public:
    /// The list element names, in the order they are written.
    static const std::vector<std::string>& listNames();

    ConfigurationFile();
    ~ConfigurationFile();
    ConfigurationFile(const ConfigurationFile&) = delete;
    ConfigurationFile& operator=(const ConfigurationFile&) = delete;

    /// A new record with its id; attributes are given in order with set(). Throws PackError
    /// naming `from` for an unknown list or an id the list already has.
    pugi::xml_node add(const std::string& list, const std::string& id, const std::filesystem::path& from);
    /// A copy of a hand-written `def` element, nested lists and all.
    void addCopy(const std::string& list, const pugi::xml_node& def, const std::filesystem::path& from);
    bool has(const std::string& list, const std::string& id) const;

    /// The records of a list in the order they will be written.
    std::vector<std::pair<pugi::xml_node, std::filesystem::path>> records(const std::string& list) const;

    /// The whole file. Generated assets are written in id order, everything else as added.
    std::string xml() const;

private:
    struct Entry;
    std::map<std::string, std::vector<std::unique_ptr<Entry>>> _lists;
};

/// Sets an attribute on a record being built; empty values are left out, as the reader treats them as absent.
void setField(pugi::xml_node& def, std::string_view name, std::string_view value);

} // namespace quor::pack
