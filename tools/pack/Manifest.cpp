/*
 * Parses pack.json and the atlas.json of each listed folder into a Manifest, stopping at the first
 * fault with an error that names the file. JsonFile does the checked access to the JSON, and one
 * reader per section checks its entries and appends them to the manifest. Source paths are
 * resolved on the way, so later steps receive paths they can open without knowing which folder
 * they were relative to.
 */
#include "Manifest.h"

#include "FileBytes.h"
#include "PackError.h"

#include <nlohmann/json.hpp>

#include <set>

namespace quor::pack {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::set<std::string> FileLists = {"xmls", "mp3s", "swfs", "vfxs"};
constexpr int MaxFontSize = 128;

/// Reads one JSON document and turns every shape fault into an error naming the file.
class JsonFile {
public:
    JsonFile(fs::path path) : _path(std::move(path))
    {
        try {
            _document = json::parse(FileBytes::read(_path));
        } catch (const json::exception& error) {
            throw PackError(_path, error.what());
        }
    }

    const json& document() const { return _document; }
    const fs::path& path() const { return _path; }

    // Refusing unknown keys turns a misspelt optional key into an error; otherwise get would
    // quietly use its fallback. It also refuses anything that is not an object, which get and
    // required rely on, since contains() is simply false for other values.
    void onlyKeys(const json& object, const std::set<std::string>& keys) const
    {
        if (!object.is_object()) {
            fail("expected an object, found " + object.dump());
        }
        for (const auto& [key, value] : object.items()) {
            if (!keys.contains(key)) {
                fail("unknown key \"" + key + "\"");
            }
        }
    }

    // The fallback stands in for an absent key only. A key that is present but does not convert to
    // T is an error.
    template <typename T> T get(const json& object, const std::string& key, T fallback) const
    {
        if (!object.contains(key)) {
            return fallback;
        }
        try {
            return object.at(key).get<T>();
        } catch (const json::exception& error) {
            fail("\"" + key + "\": " + error.what());
        }
    }

    std::string required(const json& object, const std::string& key) const
    {
        // An empty string counts as missing, so callers never receive one.
        auto text = get<std::string>(object, key, "");
        if (text.empty()) {
            fail("\"" + key + "\" is missing in " + object.dump());
        }
        return text;
    }

    [[noreturn]] void fail(const std::string& message) const { throw PackError(_path, message); }

private:
    fs::path _path;
    json _document;
};

// Compares against plain ASCII ranges, so the result does not depend on the locale. A leading
// digit or underscore is accepted; an empty name is not.
bool isRegionName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// An asset id has exactly one ".", the one before its extension, and stays inside the folder.
void checkAssetId(const JsonFile& file, const std::string& id)
{
    // "images/map.png" passes, while "images/map.v2.png" has two dots and "images/map" none, so
    // both are refused.
    if (id.empty() || std::count(id.begin(), id.end(), '.') != 1 || id.front() == '/'
        || id.find("..") != std::string::npos || id.find('@') != std::string::npos) {
        file.fail("asset id \"" + id + "\" must be a relative path with exactly one \".\"");
    }
}

// The "@" stays in the path, as it is part of the package folder's name: "@scope/a.svg" becomes
// node_modules/@scope/a.svg. Other paths hang from base, which is the atlas folder for atlas
// pictures and the content root for the rest.
fs::path resolve(const Manifest& manifest, const fs::path& base, const std::string& path)
{
    if (!path.empty() && path.front() == '@') {
        return manifest.packages / path;
    }
    return base / path;
}

// Leaves the name empty; the caller fills it, from "name" for an atlas picture and from "id" for
// an image.
PictureSource readPicture(const JsonFile& file, const json& entry, const fs::path& base, const Manifest& manifest)
{
    PictureSource picture;
    picture.source = resolve(manifest, base, file.required(entry, "source"));
    picture.params = file.get<std::map<std::string, std::string>>(entry, "params", {});
    picture.scale9 = file.get<std::string>(entry, "scale9", "");
    picture.declaredIn = file.path();
    return picture;
}

AtlasSource readAtlas(const Manifest& manifest, const fs::path& folder)
{
    const JsonFile file(folder / Manifest::AtlasFileName);
    file.onlyKeys(file.document(), {"preload", "pictures"});
    AtlasSource atlas;
    // The id is the last part of the path, so a folder listed with a trailing slash yields an
    // empty id and fails the check below.
    atlas.id = folder.filename().string();
    atlas.folder = folder;
    atlas.preload = file.get<bool>(file.document(), "preload", false);
    if (!isRegionName(atlas.id)) {
        file.fail("atlas folder name \"" + atlas.id + "\" must be lower case letters, digits and \"_\"");
    }
    std::set<std::string> names;
    for (const auto& entry : file.get<json>(file.document(), "pictures", json::array())) {
        file.onlyKeys(entry, {"name", "source", "params", "scale9"});
        auto picture = readPicture(file, entry, folder, manifest);
        picture.name = file.required(entry, "name");
        if (!isRegionName(picture.name)) {
            file.fail("picture name \"" + picture.name + "\" must be lower case letters, digits and \"_\"");
        }
        // insert reports false for a name already present, which catches duplicates within this
        // atlas. Different atlases may use the same picture name.
        if (!names.insert(picture.name).second) {
            file.fail("picture \"" + picture.name + "\" is listed twice");
        }
        atlas.pictures.push_back(std::move(picture));
    }
    if (atlas.pictures.empty()) {
        file.fail("an atlas needs at least one picture");
    }
    return atlas;
}

void readFonts(Manifest& manifest, const JsonFile& file)
{
    for (const auto& entry : file.get<json>(file.document(), "fonts", json::array())) {
        file.onlyKeys(entry, {"id", "family", "face", "sizes"});
        FontSource font;
        font.id = file.required(entry, "id");
        if (!isRegionName(font.id)) {
            file.fail("font id \"" + font.id + "\" must be lower case letters, digits and \"_\"");
        }
        font.family = file.required(entry, "family");
        font.face = resolve(manifest, manifest.root, file.required(entry, "face"));
        font.sizes = file.get<std::vector<int>>(entry, "sizes", {});
        for (const auto size : font.sizes) {
            // Both ends are allowed: 1 and 128 pass, 0 and 129 do not.
            if (size < 1 || size > MaxFontSize) {
                file.fail("font size " + std::to_string(size) + " of \"" + font.id + "\" is out of range");
            }
        }
        manifest.fonts.push_back(std::move(font));
    }
}

void readImages(Manifest& manifest, const JsonFile& file)
{
    for (const auto& entry : file.get<json>(file.document(), "images", json::array())) {
        file.onlyKeys(entry, {"id", "source", "params", "scale9", "asset", "preload", "embed"});
        ImageSource image;
        image.id = file.required(entry, "id");
        // An image "logo" without an asset gets "images/logo.png". The default is checked like a
        // given one, so an id with a dot needs an explicit asset.
        image.asset = file.get<std::string>(entry, "asset", "images/" + image.id + ".png");
        checkAssetId(file, image.asset);
        image.picture = readPicture(file, entry, manifest.root, manifest);
        image.picture.name = image.id;
        image.preload = file.get<bool>(entry, "preload", false);
        image.embed = file.get<bool>(entry, "embed", false);
        manifest.images.push_back(std::move(image));
    }
}

void readFiles(Manifest& manifest, const JsonFile& file)
{
    for (const auto& entry : file.get<json>(file.document(), "files", json::array())) {
        file.onlyKeys(entry, {"list", "id", "file", "preload", "generated"});
        FileSource source;
        source.list = file.required(entry, "list");
        if (!FileLists.contains(source.list)) {
            file.fail("unknown file list \"" + source.list + "\"");
        }
        source.id = file.required(entry, "id");
        source.asset = file.required(entry, "file");
        checkAssetId(file, source.asset);
        source.preload = file.get<bool>(entry, "preload", false);
        source.generated = file.get<bool>(entry, "generated", false);
        // Checked before the path is built, since an empty folder joined with the asset would give
        // a path relative to the working directory.
        if (source.generated && manifest.generated.empty()) {
            file.fail("\"" + source.asset + "\" is generated, and no folder of generated files was given");
        }
        // The asset id is also the path of the source below its folder, so a file keeps its
        // relative place in the output.
        source.file = (source.generated ? manifest.generated : manifest.root) / source.asset;
        manifest.files.push_back(std::move(source));
    }
}

} // namespace

Manifest Manifest::read(const fs::path& contentRoot, const fs::path& generatedRoot)
{
    const JsonFile file(contentRoot / FileName);
    file.onlyKeys(file.document(), {"icons", "fonts", "atlases", "images", "files", "records"});
    Manifest manifest;
    // The three folders are set before any section is read, because resolve and readFiles look
    // them up in the manifest.
    manifest.root = contentRoot;
    manifest.packages = contentRoot / "node_modules";
    manifest.generated = generatedRoot;
    for (const auto& [prefix, path] : file.get<std::map<std::string, std::string>>(file.document(), "icons", {})) {
        manifest.iconSets[prefix] = resolve(manifest, contentRoot, path);
    }
    readFonts(manifest, file);
    for (const auto& folder : file.get<std::vector<std::string>>(file.document(), "atlases", {})) {
        manifest.atlases.push_back(readAtlas(manifest, contentRoot / folder));
    }
    readImages(manifest, file);
    readFiles(manifest, file);
    for (const auto& records : file.get<std::vector<std::string>>(file.document(), "records", {})) {
        manifest.records.push_back(contentRoot / records);
    }
    return manifest;
}

} // namespace quor::pack
