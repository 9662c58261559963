#pragma once

#include "common/assets/defs/ConfigDef.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::common::testing {

/// Holds a built content pack against what the code asks of it. Every check returns one line per
/// fault, naming the id and the record or list at fault, so that a failing test says what to mend.
class PackChecks {
public:
    using Ids = std::span<const std::string_view>;
    using Faults = std::vector<std::string>;

    /// Reads the pack's configuration; throws std::runtime_error naming the file when it cannot.
    explicit PackChecks(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return _folder; }
    const ConfigDef& config() const { return *_config; }
    const std::shared_ptr<ConfigDef>& sharedConfig() const { return _config; }

    /// Ids of "atlas-region" whose atlas or region the pack lacks.
    Faults atlasImagesMissing(Ids ids) const;
    /// Ids that the list does not hold.
    Faults recordsMissing(const DefList& list, Ids ids) const;
    /// Ids of a file list (images, swfs, vfxs, xmls) without a record, or whose file the pack lacks.
    Faults filesMissing(const DefList& list, Ids ids) const;
    /// Button styles whose atlas, skins, icons or label styles name nothing the pack has.
    Faults buttonFaults() const;
    /// Text styles without a font exported at their size.
    Faults labelFaults() const;
    /// Toggle styles whose atlas, skin, thumb button or label styles name nothing the pack has.
    Faults toggleFaults() const;
    /// Component records for classes that are not registered, or whose slots and tunables name
    /// no field of the class.
    Faults componentFaults() const;
    /// Keys that the configuration lacks or whose value is not wholly a number of the key's type
    /// (a decimal or "0x" integer, or a decimal number), and constants that no key reads.
    Faults constantFaults(const std::set<std::string>& intKeys, const std::set<std::string>& realKeys) const;

    /// Why the asset's files are not all in the pack; empty when they are.
    std::string assetFault(const std::string& assetId) const;
    bool hasRegion(const std::string& atlasId, const std::string& region) const;

private:
    void readRegions();
    void checkLabelId(const std::string& owner, const std::string& labelId, Faults& faults) const;
    void checkRegion(
        const std::string& owner, const std::string& atlasId, const std::string& region, Faults& faults) const;

    std::filesystem::path _folder;
    std::shared_ptr<ConfigDef> _config;
    std::map<std::string, std::set<std::string>> _regions;
};

} // namespace quor::common::testing
