#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quor::pack {

struct PackOptions {
    std::filesystem::path content;
    std::filesystem::path out;
    /// Results of earlier builds; by default a "pack-cache" folder beside out.
    std::filesystem::path cache;
    /// 0 for every core.
    unsigned threads = 0;
    /// Where the build put the files that pack.json marks as generated (the synthesised sounds).
    std::filesystem::path generated;
};

/// What a build did, job by job: a job is named by its kind, its subject and its scale, as
/// "picture ingame/button_green_up@2x", "atlas ingame@2x" or "font aclonica_12@1_5x".
struct PackReport {
    std::vector<std::string> made;
    std::vector<std::string> reused;
    /// Files of the application directory that were new or changed.
    std::vector<std::string> written;
};

/// Turns the content folder into the application directory: pictures drawn at each scale, atlases
/// packed, bitmap fonts exported, files under their MD5 names, and the configuration file over all of
/// them. Work whose inputs are unchanged is taken from the cache; the same inputs give the same bytes.
class Packer {
public:
    /// Throws PackError naming the file at fault.
    static PackReport run(const PackOptions& options);
};

} // namespace quor::pack
