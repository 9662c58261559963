#include "server/Pictures.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace quor::server {
namespace {
constexpr int GridCells = 5;
constexpr int HalfGrid = (GridCells + 1) / 2;
constexpr int CellsAcross = GridCells + 1;
constexpr int SquarePixels = 50;
constexpr int NormalPixels = 100;
constexpr int LargePixels = 200;
constexpr std::array<std::uint8_t, 3> Ground = {0xF0, 0xF0, 0xF0};
constexpr std::uint64_t FnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t FnvPrime = 1099511628211ULL;
constexpr std::uint32_t CrcPolynomial = 0xEDB88320U;
constexpr std::uint32_t AdlerModulus = 65521U;
constexpr std::size_t MaxStoredBlock = 65535;
constexpr int ByteBits = 8;
constexpr std::uint32_t ByteMask = 0xFFU;
constexpr double Saturation = 0.55;
constexpr double Brightness = 0.75;
constexpr double HueSteps = 360.0;
constexpr double HueSector = 60.0;
constexpr double FullChannel = 255.0;

std::uint64_t hashOf(std::int64_t account)
{
    std::uint64_t hash = FnvOffset;
    for (const char c : std::to_string(account)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FnvPrime;
    }
    return hash;
}

std::array<std::uint8_t, 3> colourOf(std::uint64_t hash)
{
    const double hue = static_cast<double>(hash % static_cast<std::uint64_t>(HueSteps));
    const double chroma = Brightness * Saturation;
    const double x = chroma * (1 - std::fabs(std::fmod(hue / HueSector, 2.0) - 1));
    const double m = Brightness - chroma;
    std::array<double, 3> rgb{};
    switch (static_cast<int>(hue / HueSector)) {
    case 0:
        rgb = {chroma, x, 0};
        break;
    case 1:
        rgb = {x, chroma, 0};
        break;
    case 2:
        rgb = {0, chroma, x};
        break;
    case 3:
        rgb = {0, x, chroma};
        break;
    case 4:
        rgb = {x, 0, chroma};
        break;
    default:
        rgb = {chroma, 0, x};
        break;
    }
    std::array<std::uint8_t, 3> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::lround((rgb[i] + m) * FullChannel));
    return out;
}

void putNumber(std::string& out, std::uint32_t value)
{
    for (int shift = 3 * ByteBits; shift >= 0; shift -= ByteBits)
        out += static_cast<char>((value >> shift) & ByteMask);
}

std::uint32_t crcOf(std::string_view bytes)
{
    std::uint32_t crc = ~0U;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < ByteBits; ++bit)
            crc = (crc >> 1) ^ ((crc & 1U) ? CrcPolynomial : 0U);
    }
    return ~crc;
}

void putChunk(std::string& out, std::string_view type, const std::string& data)
{
    putNumber(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + data;
    out += body;
    putNumber(out, crcOf(body));
}

// A zlib stream of stored blocks: pictures this small gain little from compression, and the
// format then needs nothing beyond its two checksums.
std::string storedZlib(const std::string& raw)
{
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(MaxStoredBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & ByteMask);
        out += static_cast<char>((length >> ByteBits) & ByteMask);
        out += static_cast<char>(~length & ByteMask);
        out += static_cast<char>((~length >> ByteBits) & ByteMask);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % AdlerModulus;
        b = (b + a) % AdlerModulus;
    }
    putNumber(out, (b << (2 * ByteBits)) | a);
    return out;
}

std::string encode(int side, const std::vector<std::uint8_t>& rgb)
{
    constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
    std::string header;
    putNumber(header, static_cast<std::uint32_t>(side));
    putNumber(header, static_cast<std::uint32_t>(side));
    // Eight bits a channel, true colour, no interlace.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    std::string raw;
    const auto rowBytes = static_cast<std::size_t>(side) * 3;
    for (int y = 0; y < side; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    std::string out(Signature);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", "");
    return out;
}
} // namespace

std::optional<Pictures::Size> Pictures::sizeNamed(std::string_view type)
{
    if (type.empty() || type == "square")
        return Size::Square;
    if (type == "small")
        return Size::Small;
    if (type == "normal")
        return Size::Normal;
    if (type == "large")
        return Size::Large;
    return std::nullopt;
}

int Pictures::pixelsOf(Size size)
{
    switch (size) {
    case Size::Normal:
        return NormalPixels;
    case Size::Large:
        return LargePixels;
    case Size::Square:
    case Size::Small:
        break;
    }
    return SquarePixels;
}

std::string Pictures::png(std::int64_t account, Size size)
{
    const int side = pixelsOf(size);
    const std::uint64_t hash = hashOf(account);
    const auto ink = colourOf(hash);
    const int cell = side / CellsAcross;
    const int margin = (side - GridCells * cell) / 2;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side * side) * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int column = (x - margin) / cell;
            const int row = (y - margin) / cell;
            const bool inside = x >= margin && y >= margin && column < GridCells && row < GridCells;
            // Columns mirror about the middle one; the hash's low bits went to the hue.
            const int half = column < HalfGrid ? column : GridCells - 1 - column;
            const int bit = ByteBits + row * HalfGrid + half;
            const bool on = inside && ((hash >> bit) & 1U);
            const auto& colour = on ? ink : Ground;
            const auto at
                = (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 3;
            std::copy(colour.begin(), colour.end(), rgb.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return encode(side, rgb);
}

} // namespace quor::server
