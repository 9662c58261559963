/*
 * Turns an asset id into the names its file is fetched by and decides how the file is loaded.
 * plainUrl() picks a size variant from the device scale; getMD5Url() prefers the record's md5
 * names, falls back on that plain URL and then adds the system's texture mark. getMimeType()
 * combines the id's extension with marks found in the host name. Answers are kept in mutable
 * fields, so a later change of force1x or of the scale does not alter a plain URL already worked
 * out.
 */
#include "common/assets/defs/AssetDef.h"

#include "common/assets/defs/DeviceScale.h"
#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace quor::common {

namespace {

constexpr std::string_view insert2x = "@2x";
constexpr std::string_view insert15x = "@1_5x";
constexpr std::string_view atfEnding = ".atf";
constexpr std::string_view amfMark = ".amf";
constexpr std::size_t systemMarkOffset = 2;

// Compared with the id's extension, case included. "atf" is absent because a compressed texture
// keeps a picture extension in its id and is told apart by its host name.
constexpr std::array imageExtensions = {"jxr", "png", "jpeg", "gif", "jpg"};

constexpr std::array<std::pair<std::string_view, io::LoadKind>, 7> kindsByExtension = {{
    {AssetDef::MOVIE_EXTENSION, io::LoadKind::Movie},
    {"json", io::LoadKind::Json},
    {"xml", io::LoadKind::Xml},
    {"mp3", io::LoadKind::Sound},
    {"zip", io::LoadKind::Zip},
    {"wav", io::LoadKind::Wav},
    {"amf", io::LoadKind::Amf},
}};

struct Switches {
    bool force1x = false;
    bool byHostName = true;
};

Switches& switches()
{
    static Switches state;
    return state;
}

std::string withInsertBeforeDots(const std::string& id, std::string_view insert)
{
    std::string url;
    for (char c : id) {
        if (c == '.') {
            url += insert;
        }
        url += c;
    }
    return url;
}

std::string_view atfSystemEnding()
{
    const auto& os = core::DeviceUtil::os();
    if (os == core::DeviceUtil::ANDROID) {
        return "_g.atf";
    }
    if (os == core::DeviceUtil::IOS) {
        return "_a.atf";
    }
    return "_w.atf";
}

/// A compressed texture exists once per system's texture format; a name that already carries its
/// system's mark is left alone, so the step can run on every call.
std::string withSystemTextureMark(std::string name)
{
    if (!name.ends_with(atfEnding)) {
        return name;
    }
    const std::size_t dot = name.size() - atfEnding.size();
    // In "cards_g.atf" the dot is at 7 and the underscore at 5, so the name stays; "cards.atf" on
    // Android becomes "cards_g.atf". The length test keeps the subtraction from wrapping below
    // zero on short names.
    if (dot >= systemMarkOffset && name[dot - systemMarkOffset] == '_') {
        return name;
    }
    return name.substr(0, dot) + std::string(atfSystemEnding());
}

} // namespace

void AssetDef::setForce1x(bool force)
{
    switches().force1x = force;
}

bool AssetDef::force1x()
{
    return switches().force1x;
}

void AssetDef::setFetchesByHostName(bool byHostName)
{
    switches().byHostName = byHostName;
}

std::string AssetDef::getUrl(bool useMd5) const
{
    return useMd5 ? getMD5Url() : plainUrl();
}

const std::string& AssetDef::plainUrl() const
{
    if (_plainUrl) {
        return *_plainUrl;
    }
    const double scale = DeviceScale::get();
    if (force1x() || !hd) {
        _plainUrl = id;
    } else if (scale >= DeviceScale::DOUBLE) {
        _plainUrl = withInsertBeforeDots(id, insert2x);
    } else if (scale >= DeviceScale::ONE_AND_A_HALF) {
        _plainUrl = withInsertBeforeDots(id, insert15x);
    } else {
        _plainUrl = id;
    }
    return *_plainUrl;
}

std::string AssetDef::chosenHostName() const
{
    const double scale = DeviceScale::get();
    // A missing variant falls through to the next: a 2x device without md5_2x takes md5_15x, then
    // md5, then the plain URL.
    if (!md5_2x.empty() && scale >= DeviceScale::DOUBLE) {
        return md5_2x;
    }
    if (!md5_15x.empty() && scale >= DeviceScale::ONE_AND_A_HALF) {
        return md5_15x;
    }
    return md5.empty() ? plainUrl() : md5;
}

std::string AssetDef::getMD5Url() const
{
    // Returns before the cache and the texture mark, so a name asked for under force1x leaves
    // _hostName untouched.
    if (force1x()) {
        return md5.empty() ? plainUrl() : md5;
    }
    if (!_hostName) {
        _hostName = chosenHostName();
    }
    _hostName = withSystemTextureMark(std::move(*_hostName));
    return *_hostName;
}

bool AssetDef::hostNameContains(std::string_view kind) const
{
    if (!switches().byHostName) {
        return false;
    }
    constexpr std::size_t afterFirstCharacter = 1;
    // The mark may stand anywhere but at the very start of the name, not only at its end.
    return getMD5Url().find(kind, afterFirstCharacter) != std::string::npos;
}

bool AssetDef::getIsAtf() const
{
    return hostNameContains(atfEnding);
}

bool AssetDef::getIsAmf() const
{
    return hostNameContains(amfMark);
}

const std::string& AssetDef::getName() const
{
    if (_name) {
        return *_name;
    }
    std::string name = id;
    for (char& c : name) {
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        // "cards/back.png" gives "CARDS_BACK_PNG".
        c = (c == '.' || c == '/') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    _name = std::move(name);
    return *_name;
}

double AssetDef::getScale() const
{
    const auto& url = plainUrl();
    if (url.find(insert2x) != std::string::npos) {
        return SCALE_2X;
    }
    if (url.find(insert15x) != std::string::npos) {
        return SCALE_15X;
    }
    return 1;
}

std::string AssetDef::extension() const
{
    const auto dot = id.find('.');
    return dot == std::string::npos ? std::string() : id.substr(dot + 1);
}

bool AssetDef::isImage() const
{
    const auto kind = extension();
    return std::find(imageExtensions.begin(), imageExtensions.end(), kind) != imageExtensions.end();
}

io::LoadKind AssetDef::getMimeType() const
{
    if (isImage()) {
        return getIsAtf() ? io::LoadKind::CompressedTexture : io::LoadKind::Image;
    }
    // Must precede the extension table: an "xml" id whose host name contains ".amf" holds AMF data
    // and has to load as such.
    if (getIsAmf()) {
        return io::LoadKind::Amf;
    }
    const auto kind = extension();
    for (const auto& [known, loadKind] : kindsByExtension) {
        if (kind == known) {
            return loadKind;
        }
    }
    core::Log::error("unkown mime type ", id);
    return io::LoadKind::Unspecified;
}

} // namespace quor::common
