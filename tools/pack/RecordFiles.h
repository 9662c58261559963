#pragma once

#include "ConfigurationFile.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quor::pack {

/// What the pack provides, for checking that records name only things that exist.
struct PackIndex {
    std::map<std::string, std::set<std::string>> atlasRegions;
    std::set<std::string> fonts;
    std::set<std::string> assets;
};

/// The hand-written records of the configuration: button, toggle and label styles, constants,
/// layouts and the like, each file in the configuration's own form (a root element whose children are
/// list elements holding `def` elements).
class RecordFiles {
public:
    /// Adds every record of the files; throws PackError naming the file at fault.
    static void read(const std::vector<std::filesystem::path>& files, ConfigurationFile& configuration);
    static constexpr int MaxLabelSize = 128;

    /// The design sizes that label styles ask of each font. Throws PackError for a size outside
    /// 1 to MaxLabelSize.
    static std::map<std::string, std::set<int>> labelSizes(const ConfigurationFile& configuration);
    /// Throws PackError, naming the file of the record, for a record that names an atlas, region,
    /// font, label style, button style or asset the pack does not have.
    static void check(const ConfigurationFile& configuration, const PackIndex& index);
};

} // namespace quor::pack
