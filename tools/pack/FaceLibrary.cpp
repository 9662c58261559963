/*
 * Prepares the fonts' faces in the "faces" folder of the cache and writes a fontconfig file that
 * lists this folder alone. The constructor does all the work: trueType() gives each font a file
 * named by the digest of its source, and the ids, families and prepared files go into one combined
 * digest. install() then only sets an environment variable.
 */
#include "FaceLibrary.h"

#include "Digest.h"
#include "FileBytes.h"
#include "PackError.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace quor::pack {

namespace {

namespace fs = std::filesystem;

constexpr const char* Decompressor = "woff2_decompress";

// Writes no path of its own choosing: woff2_decompress puts its result beside the input, with the
// extension ".ttf", where trueType() looks for it. Errors name `font`, the source file, rather
// than the copy in the cache.
void decompress(const fs::path& woff2, const fs::path& font)
{
    const auto argument = woff2.string();
    // posix_spawnp takes an array of non-const pointers that ends in a null pointer.
    std::vector<char*> arguments{const_cast<char*>(Decompressor), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, Decompressor, nullptr, nullptr, arguments.data(), environ) != 0) {
        throw PackError(font, std::string("cannot run ") + Decompressor + " (run tools/setup)");
    }
    int status = 0;
    // Waiting also reaps the child. Death by a signal counts as failure, just like a non-zero exit
    // status.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw PackError(font, "is not a WOFF2 font");
    }
}

std::string fontsConf(const fs::path& folder)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>"
        + folder.string() + "</dir>\n  <cachedir>" + (folder / "fontconfig").string() + "</cachedir>\n</fontconfig>\n";
}

} // namespace

FaceLibrary::FaceLibrary(const std::vector<FontSource>& fonts, const fs::path& cacheDir)
{
    // An absolute path keeps fonts.conf valid whatever the working directory is when fontconfig
    // reads it.
    const auto folder = fs::absolute(cacheDir / "faces");
    fs::create_directories(folder);
    KeyBuilder digest;
    for (const auto& font : fonts) {
        if (_faces.contains(font.id)) {
            throw PackError(font.face, "font id \"" + font.id + "\" is listed twice");
        }
        _faces[font.id] = trueType(font, folder);
        _families.insert(font.family);
        // Fonts are added in list order, so reordering them changes the digest even when the faces
        // are the same.
        digest.add(font.id).add(font.family).add(Digest::sha256(FileBytes::read(_faces[font.id])));
    }
    _digest = digest.key();
    _config = folder / "fonts.conf";
    FileBytes::writeIfChanged(_config, fontsConf(folder));
}

fs::path FaceLibrary::trueType(const FontSource& font, const fs::path& folder)
{
    const auto bytes = FileBytes::read(font.face);
    // Named by content, so that a face is decompressed once however many builds share the cache.
    const auto name = Digest::sha256(bytes);
    if (font.face.extension() != ".woff2") {
        // Fontconfig sees only this folder, so a plain face is copied in too.
        const auto copy = folder / (name + font.face.extension().string());
        FileBytes::writeIfChanged(copy, bytes);
        return copy;
    }
    const auto ttf = folder / (name + ".ttf");
    if (fs::exists(ttf)) {
        return ttf;
    }
    const auto woff2 = folder / (name + ".woff2");
    FileBytes::write(woff2, bytes);
    decompress(woff2, font.face);
    fs::remove(woff2);
    // An exit status of zero does not prove that a file came out under the expected name.
    if (!fs::exists(ttf)) {
        throw PackError(font.face, "gave no TrueType file");
    }
    return ttf;
}

const fs::path& FaceLibrary::face(const std::string& fontId) const
{
    // An unknown id throws std::out_of_range.
    return _faces.at(fontId);
}

void FaceLibrary::install() const
{
    // The 1 replaces a value already set in the environment. Child processes started later inherit
    // it.
    setenv("FONTCONFIG_FILE", _config.c_str(), 1);
}

} // namespace quor::pack
