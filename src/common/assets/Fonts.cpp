/*
 * Supplies bitmap fonts by face and size, preferring those exported as files and otherwise making
 * them from the face file. getBitmapFont() takes a design size, looks in its cache, tries
 * exportedFont() and at last calls createBitmapFont(), which works in real pixels and has a cache
 * of its own. Both caches and the glyph set live in one State that the whole process shares.
 * Exported files are taken from the asset loader's memory and not requested here, so something
 * else has to have loaded them.
 */
#include "common/assets/Fonts.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"
#include "core/platform/CacheContent.h"
#include "core/utils/AppUtil.h"
#include "engine/display/AtfTexture.h"
#include "engine/display/RootTexture.h"
#include "engine/io/Paths.h"
#include "engine/serial/Xml.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontMaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace quor::common {

namespace {

constexpr std::string_view ExportedPrefix = "font/bitmaps/";
constexpr std::string_view PictureExtension = ".png";
constexpr std::string_view GlyphTableExtension = ".xml";
constexpr std::string_view FaceExtension = ".ttf";
/// Run-time fonts of numbers only are kept apart from those of the whole glyph set.
constexpr std::string_view NumeralsKeySuffix = "#numerals";

struct Face {
    std::string_view fontId;
    std::string_view name;
};

// A face has to be in this table to be made at run time: an id that is not gets an empty name, and
// createBitmapFont() throws.
constexpr std::array<Face, 3> Faces{{
    {Fonts::FONT_ACLONICA, "Aclonica"},
    {Fonts::FONT_SIGMARONE, "Sigmar One"},
    {Fonts::FONT_ARIAL, "Arial"},
}};

// fonts is keyed by design size, created by pixel size. At a scale of 1.5, size 24 of a face "x"
// is "x_24" in the first and, when made at run time, "x_36" in the second.
struct State {
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> created;
    std::string charSet{Fonts::DEFAULT_CHAR_SET};
};

State& state()
{
    static State fonts;
    return fonts;
}

std::string sizeKey(const std::string& fontId, int size, bool numeralsOnly)
{
    auto key = fontId + "_" + std::to_string(size);
    return numeralsOnly ? key + std::string(NumeralsKeySuffix) : key;
}

// Null both for a file that is not listed and for an entry that is not an AssetDef.
std::shared_ptr<const AssetDef> assetRecord(const ConfigDef& config, const std::string& id)
{
    if (!config.assets || !config.assets->has(id)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<const AssetDef>(config.assets->get(id));
}

std::shared_ptr<display::Texture> glyphTexture(const core::CacheContent& picture)
{
    // A decoded bitmap is taken first; bare bytes are read as an ATF texture.
    if (auto bitmap = picture.bitmap()) {
        return display::RootTexture::fromBitmap(std::move(bitmap));
    }
    if (auto bytes = picture.bytes()) {
        return display::AtfTexture::make(std::move(bytes)).root();
    }
    return nullptr;
}

std::shared_ptr<BitmapFont> glyphTable(const core::CacheContent& table)
{
    if (const auto document = table.xml()) {
        return BitmapFont::fromXml(document->root().xml());
    }
    if (const auto bytes = table.bytes()) {
        return BitmapFont::fromAmf3(*bytes);
    }
    return nullptr;
}

// Missing makes getBitmapFont() settle for a run-time font and keep it, while NotInMemory makes it
// look for the exported one again at the next call.
enum class Exported { Missing, NotInMemory, Made };

/// The exported font of a key from the loader's memory, never waiting for it.
Exported exportedFont(const std::string& key, std::shared_ptr<BitmapFont>& font)
{
    const auto config = AssetManager::config();
    // The key "x_24" needs both "font/bitmaps/x_24.png" and "font/bitmaps/x_24.xml" among the
    // configured assets.
    const std::string base = std::string(ExportedPrefix) + key;
    const auto pictureRecord = config ? assetRecord(*config, base + std::string(PictureExtension)) : nullptr;
    const auto tableRecord = config ? assetRecord(*config, base + std::string(GlyphTableExtension)) : nullptr;
    auto* loader = AssetLoader::instance();
    if (!pictureRecord || !tableRecord || !loader) {
        return Exported::Missing;
    }
    const auto picture = loader->getItem(*pictureRecord);
    const auto table = loader->getItem(*tableRecord);
    if (!picture || !table) {
        return Exported::NotInMemory;
    }
    try {
        // The table is read first, so no texture is made for a font without one. An exception
        // while reading counts as Missing, so an export that does not read leads to a run-time
        // font instead of failing the caller.
        auto made = glyphTable(table);
        auto texture = made ? glyphTexture(picture) : nullptr;
        if (!made || !texture) {
            core::Log::error("The exported font " + key + " is not a glyph picture with its glyph table");
            return Exported::Missing;
        }
        made->setTexture(std::move(texture));
        font = std::move(made);
        return Exported::Made;
    } catch (const std::exception& error) {
        core::Log::error("The exported font " + key + " does not read: " + error.what());
        return Exported::Missing;
    }
}

} // namespace

std::shared_ptr<BitmapFont> Fonts::getBitmapFont(const std::string& fontId, std::int32_t designSize, bool numeralsOnly)
{
    auto& fonts = state().fonts;
    const auto key = sizeKey(fontId, designSize, false);
    // The exported font, or a run-time one of the whole set, serves numbers as well.
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    // Equal to key unless numeralsOnly is set. The suffix keeps a font of digits from answering a
    // later request for the whole set.
    const auto runTimeKey = sizeKey(fontId, designSize, numeralsOnly);
    if (const auto found = fonts.find(runTimeKey); found != fonts.end()) {
        return found->second;
    }
    const int pixelSize = static_cast<int>(std::lround(designSize * core::AppUtil::scale()));
    std::shared_ptr<BitmapFont> exported;
    switch (exportedFont(key, exported)) {
    case Exported::Made:
        fonts[key] = exported;
        return exported;
    case Exported::NotInMemory:
        // Not kept under the key: once the files have arrived, the exported font is used.
        return createBitmapFont(fontId, pixelSize, numeralsOnly);
    case Exported::Missing:
        break;
    }
    core::Log::warn("Dynamically creating font " + key + " export assets and hopefully this goes away");
    auto font = createBitmapFont(fontId, pixelSize, numeralsOnly);
    // From now on the same request is answered from the cache and no longer looks for exported
    // files, until reset().
    fonts[runTimeKey] = font;
    return font;
}

std::shared_ptr<BitmapFont> Fonts::createBitmapFont(const std::string& fontId, int pixelSize, bool numeralsOnly)
{
    // Clamped before the key is built, so sizes 0 and -5 share the font of size 1, and sizes above
    // the maximum share one font too.
    const int size = std::clamp(pixelSize, 1, FontMaker::MaxPixelSize);
    // This cache also saves work in the NotInMemory case, where getBitmapFont() comes back here at
    // each call.
    auto& created = state().created;
    const auto key = sizeKey(fontId, size, numeralsOnly);
    if (const auto found = created.find(key); found != created.end()) {
        return found->second;
    }
    const auto name = faceName(fontId);
    // Checked before faceFile() is used, which gives an empty path for an unknown id.
    if (name.empty()) {
        throw std::invalid_argument("Font name [" + fontId + "] not recognized");
    }
    FontMakerOptions options;
    options.pixelSize = size;
    // With the default set off, the glyphs are those named in extra. Digits are appended to the
    // character set so that they are asked for whatever setCharSet() was given.
    options.glyphs.defaultSet = false;
    options.glyphs.extra = numeralsOnly ? std::string(NUMERALS) : charSet() + std::string(NUMERALS);
    auto font = FontMaker::upload(*FontMaker::cached(faceFile(fontId), options));
    font->setName(std::string(name));
    created[key] = font;
    return font;
}

const std::string& Fonts::charSet()
{
    return state().charSet;
}

void Fonts::setCharSet(std::string glyphs)
{
    // Fonts already cached keep their old glyphs, because the keys do not record the set. Call
    // this before the first font is made, or after reset(), which also brings back the default
    // set.
    state().charSet = std::move(glyphs);
}

std::filesystem::path Fonts::faceFile(const std::string& fontId)
{
    if (faceName(fontId).empty()) {
        return {};
    }
    return io::Paths::app() / FACES_FOLDER / (fontId + std::string(FaceExtension));
}

std::string_view Fonts::faceName(const std::string& fontId)
{
    const auto found
        = std::find_if(Faces.begin(), Faces.end(), [&fontId](const Face& face) { return face.fontId == fontId; });
    return found == Faces.end() ? std::string_view() : found->name;
}

void Fonts::reset()
{
    // Empties both caches, but a font still held elsewhere lives on through its shared_ptr.
    state() = State{};
}

} // namespace quor::common
