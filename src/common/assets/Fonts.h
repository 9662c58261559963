#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quor {
class BitmapFont;
}

namespace quor::common {

/// One bitmap font per font id and size, for every text of the interface: the font exported for
/// that size when the configuration lists its two files (which must be preloaded: they are taken
/// from memory without waiting), else a font rendered once at run time from the game's TrueType
/// faces in the application directory. Fonts live for the whole run.
///
/// A run-time font asked for numbers only holds the numerals; any other holds the glyph set and
/// the numerals too, so that a label never loses its digits or its letters to whichever kind of
/// label asked first. Exported fonts hold what the content builder put in them.
class Fonts {
public:
    static constexpr std::string_view FONT_ACLONICA = "aclonica";
    static constexpr std::string_view FONT_SIGMARONE = "sigmarone";
    static constexpr std::string_view FONT_ARIAL = "arial";
    /// The small letters run "abced": every letter is there once.
    static constexpr std::string_view DEFAULT_CHAR_SET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ$%abcedfghijklmnopqrstuvwxyz.";
    static constexpr std::string_view NUMERALS = ",.-_!?1234567890:/'[]_";
    /// Where the content builder puts the faces, inside the application directory.
    static constexpr std::string_view FACES_FOLDER = "faces";

    /// The font of an id at a size in design units. Throws std::invalid_argument("Font name [id]
    /// not recognized") when it must be rendered for an id other than the three.
    static std::shared_ptr<BitmapFont> getBitmapFont(
        const std::string& fontId, std::int32_t designSize, bool numeralsOnly = false);
    /// The run-time font of an id at a size in pixels (held to 1..FontMaker::MaxPixelSize), made
    /// once. Throws as getBitmapFont, or FontMakerError when the face cannot be rendered.
    static std::shared_ptr<BitmapFont> createBitmapFont(
        const std::string& fontId, int pixelSize, bool numeralsOnly = false);

    /// The glyphs of run-time fonts made from now on; the string table's "__charSet" replaces it.
    static const std::string& charSet();
    static void setCharSet(std::string glyphs);

    /// The TrueType file of a font id in the application directory, or empty for an unknown id.
    static std::filesystem::path faceFile(const std::string& fontId);
    /// The name a run-time font of that id carries, or empty for an unknown id.
    static std::string_view faceName(const std::string& fontId);

    /// For tests: forgets every font and restores the default glyph set.
    static void reset();
};

} // namespace quor::common
