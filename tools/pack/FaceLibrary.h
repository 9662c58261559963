#pragma once

#include "Manifest.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace quor::pack {

/// The TrueType faces of the content's fonts, decompressed from WOFF2 into the build cache, and a
/// fontconfig file over them alone, so that SVG text can use no face but ours. Fontconfig reads its
/// file once per process: the first library installed is the one SVG text draws with.
class FaceLibrary {
public:
    FaceLibrary(const std::vector<FontSource>& fonts, const std::filesystem::path& cacheDir);

    /// The TrueType file of a font id.
    const std::filesystem::path& face(const std::string& fontId) const;
    const std::set<std::string>& families() const { return _families; }
    /// Digests of every face, for the keys of everything drawn with them.
    const std::string& digest() const { return _digest; }
    /// Points fontconfig at our file; call before anything draws text.
    void install() const;

private:
    std::filesystem::path trueType(const FontSource& font, const std::filesystem::path& folder);

    std::map<std::string, std::filesystem::path> _faces;
    std::set<std::string> _families;
    std::string _digest;
    std::filesystem::path _config;
};

} // namespace quor::pack
