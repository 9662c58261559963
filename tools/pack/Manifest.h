#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quor::pack {

/// A picture drawn from an SVG source, optionally a template filled with parameters.
struct PictureSource {
    std::string name;
    std::filesystem::path source;
    std::map<std::string, std::string> params;
    /// Nine-slice grid in pixels of the 1x picture, as "x,y,width,height"; empty for none.
    std::string scale9;
    /// The file that asked for the picture, named in errors about it.
    std::filesystem::path declaredIn;
};

struct AtlasSource {
    std::string id;
    std::filesystem::path folder;
    bool preload = false;
    std::vector<PictureSource> pictures;
};

/// A picture shown on its own: a plain picture record, and optionally one the program embeds.
struct ImageSource {
    std::string id;
    std::string asset;
    PictureSource picture;
    bool preload = false;
    bool embed = false;
};

struct FontSource {
    std::string id;
    /// The family name the face declares, by which SVG text asks for it.
    std::string family;
    std::filesystem::path face;
    /// Design sizes exported besides those the label styles use.
    std::vector<int> sizes;
};

/// A file copied as it is, listed as a data file, sound, movie or effect. A generated file (a
/// synthesised sound) is read from the build's generated folder instead of the content folder.
struct FileSource {
    std::string list;
    std::string id;
    std::string asset;
    std::filesystem::path file;
    bool preload = false;
    bool generated = false;
};

/// What the content folder holds, read from its pack.json and from each atlas folder's atlas.json.
/// Paths that begin with "@" lie in the installed packages; files marked "generated" in the folder
/// the build made them in; all others in the content folder.
/// Reading checks shape and names only; whether ids meet up is checked while packing.
struct Manifest {
    static constexpr const char* FileName = "pack.json";
    static constexpr const char* AtlasFileName = "atlas.json";

    std::filesystem::path root;
    std::filesystem::path packages;
    std::filesystem::path generated;
    std::map<std::string, std::filesystem::path> iconSets;
    std::vector<FontSource> fonts;
    std::vector<AtlasSource> atlases;
    std::vector<ImageSource> images;
    std::vector<FileSource> files;
    std::vector<std::filesystem::path> records;

    /// Throws PackError naming the manifest or atlas file at fault, also when a file is marked
    /// generated and no generated folder was given.
    static Manifest read(const std::filesystem::path& contentRoot, const std::filesystem::path& generatedRoot = {});
};

} // namespace quor::pack
