/*
 * Derives a file's kind from its address by cutting off query and fragment, taking the lower-cased
 * extension and looking it up in a fixed table.
 */
#include "engine/io/LoadKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace quor::io {

namespace {
// Keys must be lower case, as the lookup lowers only the address's side. The size must equal the
// number of rows: a spare slot would pair an empty extension with Unspecified, and an address
// ending in a dot would match it.
constexpr std::array<std::pair<std::string_view, LoadKind>, 25> kByExtension{{
    {"png", LoadKind::Image},
    {"jpg", LoadKind::Image},
    {"jpeg", LoadKind::Image},
    {"gif", LoadKind::Image},
    {"webp", LoadKind::Image},
    {"bmp", LoadKind::Image},
    {"swf", LoadKind::Movie},
    {"lottie", LoadKind::Movie},
    {"xml", LoadKind::Xml},
    {"css", LoadKind::Css},
    {"mp3", LoadKind::Sound},
    {"ogg", LoadKind::Sound},
    {"zip", LoadKind::Zip},
    {"wav", LoadKind::Wav},
    {"mp4", LoadKind::Video},
    {"webm", LoadKind::Video},
    {"flv", LoadKind::Video},
    {"txt", LoadKind::Text},
    {"csv", LoadKind::Text},
    {"html", LoadKind::Text},
    {"json", LoadKind::Json},
    {"atf", LoadKind::CompressedTexture},
    {"amf", LoadKind::Amf},
    {"obj", LoadKind::Amf},
    {"bin", LoadKind::Binary},
}};

// The result is a view into the address and must not outlive it.
std::string_view pathPart(std::string_view address)
{
    const auto end = address.find_first_of("?#");
    return end == std::string_view::npos ? address : address.substr(0, end);
}
} // namespace

LoadKind kindForAddress(const std::string& address)
{
    const auto path = pathPart(address);
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder or host: "app:/v1.2/readme" has no extension
    // and is Binary. "app:/img/Logo.PNG?v=2" passes, yields "png" and is an Image.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return LoadKind::Binary;
    }
    std::string extension(path.substr(dot + 1));
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = std::ranges::find(kByExtension, extension, &std::pair<std::string_view, LoadKind>::first);
    return found == kByExtension.end() ? LoadKind::Binary : found->second;
}

} // namespace quor::io
