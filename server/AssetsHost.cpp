/*
 * Turns a list of path segments into a file of the content folder and replies with its bytes and
 * media type. Each segment is checked by its text first, then the resolved path is checked against
 * the resolved folder.
 */
#include "server/AssetsHost.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace quor::server {
namespace {
using status::BadRequest;
using status::NotFound;

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> Types = {{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".gif", "image/gif"},
    {".xml", "application/xml"},
    {".json", "application/json"},
    {".mp3", "audio/mpeg"},
    {".ogg", "audio/ogg"},
    {".ttf", "font/ttf"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain; charset=utf-8"},
}};

bool isSafeSegment(const std::string& segment)
{
    // The leading dot rules out ".", ".." and hidden names at once. Segments arrive decoded, so
    // one may itself contain a separator and would otherwise act as several.
    return !segment.empty() && segment.front() != '.' && segment.find('/') == std::string::npos
        && segment.find('\\') == std::string::npos && segment.find('\0') == std::string::npos;
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    // Compares whole path components, not characters: "/pack2/a" is not inside "/pack", though the
    // text begins the same. Both paths must be canonical for this to hold.
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end();
}
} // namespace

AssetsHost::AssetsHost(std::filesystem::path folder) : _folder(std::move(folder))
{
}

Reply AssetsHost::get(const std::vector<std::string>& segments) const
{
    if (segments.empty() || _folder.empty())
        return Reply::error(NotFound, "no such file");
    std::filesystem::path relative;
    for (const auto& segment : segments) {
        if (!isSafeSegment(segment))
            return Reply::error(BadRequest, "bad file name");
        relative /= segment;
    }
    std::error_code error;
    // The folder is resolved too; if it were reached through a link, no resolved file would seem
    // to lie inside it.
    const auto root = std::filesystem::canonical(_folder, error);
    if (error)
        return Reply::error(NotFound, "no such file");
    // Links are followed before the check, so a link inside the pack that leads out is refused.
    const auto file = std::filesystem::canonical(root / relative, error);
    if (error || !isInside(file, root) || !std::filesystem::is_regular_file(file, error))
        return Reply::error(NotFound, "no such file");
    if (std::filesystem::file_size(file, error) > MaxFileBytes || error)
        return Reply::error(NotFound, "no such file");
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened sets the fail bit without the end bit and is answered here.
    if (!in.good() && !in.eof())
        return Reply::error(NotFound, "no such file");
    return {Reply::Ok, std::move(bytes), contentType(file)};
}

std::string AssetsHost::contentType(const std::filesystem::path& file)
{
    // The path is already resolved, so a link gets the type of its target's name. The match is
    // case-sensitive: ".PNG" falls through to the default.
    const std::string extension = file.extension().string();
    for (const auto& [suffix, type] : Types)
        if (extension == suffix)
            return std::string(type);
    return "application/octet-stream";
}

} // namespace quor::server
