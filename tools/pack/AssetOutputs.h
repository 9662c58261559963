#pragma once

#include "ConfigurationFile.h"
#include "Scales.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quor::pack {

/// One file of the pack, in one variant per scale when it is drawn at each scale.
struct AssetOutput {
    std::string id;
    bool hd = false;
    bool preload = false;
    bool embed = false;
    double width = 0;
    double height = 0;
    /// One entry per scale for an hd asset, else one.
    std::vector<std::string> bytes;
};

/// The files of the pack and how they reach the application directory: each under its MD5 name at the
/// top level, where the game looks, the embedded pictures also under their plain names in "embeds/",
/// and the TrueType faces that the game renders fonts from at run time as "faces/<font id>.ttf".
class AssetOutputs {
public:
    static constexpr const char* ConfigurationName = "config.xml";
    static constexpr const char* EmbedsFolder = "embeds";
    static constexpr const char* FacesFolder = "faces";

    void add(AssetOutput output);
    /// A face of the game's own, outside the configuration.
    void addFace(const std::string& fontId, std::string bytes);
    bool has(const std::string& id) const { return _outputs.contains(id); }
    std::vector<std::string> ids() const;

    /// Adds the asset records, with their MD5 names, to the configuration.
    void describe(ConfigurationFile& configuration) const;
    /// Writes what changed, removes files of earlier builds that this one no longer has, and returns
    /// the names it wrote.
    std::vector<std::string> write(const std::filesystem::path& folder, const std::string& configuration) const;

    /// The host name of a file: its MD5 digest and its extension.
    static std::string md5Name(const std::string& assetId, const std::string& bytes);

private:
    std::map<std::string, AssetOutput> _outputs;
    std::map<std::string, std::string> _faces;
};

} // namespace quor::pack
