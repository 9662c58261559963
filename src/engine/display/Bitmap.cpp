/*
 * Holds pictures as tightly packed, premultiplied RGBA bytes and converts them from and to picture
 * files. Decoding reads type and size from the file's header first, so an oversized picture is
 * refused before SDL_image unpacks it; the surface is then converted, copied and premultiplied.
 * Saving reverses the premultiplication on a copy. Decoding problems come back as text in the
 * result, while constructing a bitmap of a bad size throws.
 */
#include "engine/display/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace quor::display {

namespace {

/// Decoding may run on a worker.
std::atomic<std::uint64_t>& decodes()
{
    // Relaxed access is enough because the number stands alone: no other data is published through
    // it.
    static std::atomic<std::uint64_t> count{0};
    return count;
}

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The 8-byte signature is followed by the header chunk's length and type, 4 bytes each, so the
// width starts at 16, the height at 20, and both end at 24.
constexpr std::size_t PngWidthOffset = 16;
constexpr std::size_t PngHeaderEnd = 24;
constexpr std::uint8_t JpegMarker = 0xff;
constexpr std::uint8_t JpegStart = 0xd8;
constexpr int BytesPerPixel = 4;
constexpr unsigned FullAlpha = 255;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A null type means neither format was recognised. A type with a size of 0 by 0 means the header
// held no readable size.
struct Sniffed {
    const char* type = nullptr;
    PictureSize size;
};

// Callers check that the range lies within bytes.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool isJpegFrameStart(std::uint8_t marker)
{
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments until a frame header gives the size. It gives up on a byte that is not
// a marker, on an impossible length, or at the end of the data. Each round moves forward by at
// least one byte, so the loop ends.
std::optional<PictureSize> jpegSize(std::span<const std::uint8_t> bytes)
{
    // Skips the two-byte start marker that sniff has already matched.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != JpegMarker) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra FF fill bytes, so step over one and look again.
        if (marker == JpegMarker) {
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        if (isJpegFrameStart(marker)) {
            // The frame header holds marker (2), length (2), precision (1), height (2) and width
            // (2), nine bytes in all, with height before width.
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return PictureSize{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 leads
        // to the next one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

Sniffed sniff(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= PngHeaderEnd && std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin())) {
        return {"PNG", {bigEndian(bytes, PngWidthOffset, 4), bigEndian(bytes, PngWidthOffset + 4, 4)}};
    }
    if (bytes.size() >= 4 && bytes[0] == JpegMarker && bytes[1] == JpegStart) {
        if (auto size = jpegSize(bytes)) {
            return {"JPG", *size};
        }
        return {"JPG", {}};
    }
    return {};
}

// Compares as unsigned, so a header value beyond the range of int is refused before anything
// converts it.
bool fits(std::uint32_t width, std::uint32_t height)
{
    return width >= 1 && height >= 1 && width <= static_cast<std::uint32_t>(Bitmap::MaxSide)
        && height <= static_cast<std::uint32_t>(Bitmap::MaxSide);
}

std::string sdlError(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

// Takes ownership of the surface and frees it on every path, also when the conversion fails.
DecodedBitmap fromSurface(SDL_Surface* decoded)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return {nullptr, sdlError("picture conversion failed")};
    }
    // Checks the decoded size as well, since the earlier check saw only what the header claimed
    // and the Bitmap constructor would throw.
    if (!fits(static_cast<std::uint32_t>(rgba->w), static_cast<std::uint32_t>(rgba->h))) {
        SDL_FreeSurface(rgba);
        return {nullptr, "picture too large"};
    }
    auto bitmap = std::make_shared<Bitmap>(rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * BytesPerPixel;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad its rows, so the source advances by pitch while the bitmap's rows are
        // packed.
        std::copy_n(source + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch), rowBytes,
            bitmap->data() + static_cast<std::size_t>(row) * rowBytes);
    }
    SDL_FreeSurface(rgba);
    Bitmap::premultiply({bitmap->data(), bitmap->byteSize()});
    return {bitmap, {}};
}

} // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t rgba) : _width(width), _height(height)
{
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("bitmap size " + std::to_string(width) + "x" + std::to_string(height));
    }
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel);
    fill(rgba);
}

DecodedBitmap Bitmap::decode(std::span<const std::uint8_t> bytes)
{
    const Sniffed picture = sniff(bytes);
    if (!picture.type) {
        return {nullptr, "not a PNG or JPEG picture"};
    }
    if (!fits(picture.size.width, picture.size.height)) {
        return {nullptr,
            "picture size " + std::to_string(picture.size.width) + "x" + std::to_string(picture.size.height)
                + " unreadable or above " + std::to_string(MaxSide)};
    }
    // The stream reads the caller's bytes in place, so they must stay valid until decoding is
    // done.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return {nullptr, sdlError("picture stream")};
    }
    // The 1 makes SDL_image close the stream, on failure too, so it is not closed here.
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, picture.type);
    if (!decoded) {
        return {nullptr, sdlError("picture decoding failed")};
    }
    auto result = fromSurface(decoded);
    if (result) {
        decodes().fetch_add(1, std::memory_order_relaxed);
    }
    return result;
}

std::uint64_t Bitmap::decodeCount()
{
    return decodes().load(std::memory_order_relaxed);
}

std::optional<std::string> Bitmap::savePng(const std::string& path) const
{
    // PNG stores straight alpha, so the division is done on a copy and the bitmap keeps its
    // premultiplied pixels.
    std::vector<std::uint8_t> straight = _pixels;
    for (std::size_t i = 0; i < straight.size(); i += BytesPerPixel) {
        const unsigned alpha = straight[i + 3];
        // Fully transparent pixels are left as they are, which also avoids dividing by zero.
        for (std::size_t channel = 0; channel < 3 && alpha > 0; ++channel) {
            // Rounds to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The limit
            // matters for a channel greater than its alpha, which setPixel and fill let through.
            straight[i + channel] = static_cast<std::uint8_t>(
                std::min<unsigned>(FullAlpha, (straight[i + channel] * FullAlpha + alpha / 2) / alpha));
        }
    }
    // The surface borrows the copy's memory, so straight has to live until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        straight.data(), _width, _height, 32, _width * BytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return sdlError("surface");
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        return sdlError("saving PNG failed");
    }
    return std::nullopt;
}

// Packs red into the highest byte and alpha into the lowest, the order setPixel and fill take.
// Outside the bitmap it returns 0, the same as a transparent pixel.
std::uint32_t Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const auto* p
        = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x))
            * BytesPerPixel];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Bitmap::setPixel(int x, int y, std::uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    auto* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x))
        * BytesPerPixel];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

// Stores the four bytes as given, without premultiplying them.
void Bitmap::fill(std::uint32_t rgba)
{
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
        static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < _pixels.size(); i += BytesPerPixel) {
        std::copy(std::begin(bytes), std::end(bytes), _pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// One bit per pixel, rounded up to whole bytes: 10 by 3 is 30 bits and takes 4 bytes.
std::size_t Bitmap::maskBytes() const
{
    return (static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) + 7) / 8;
}

std::vector<std::uint8_t> Bitmap::transparencyMask(std::uint8_t threshold) const
{
    std::vector<std::uint8_t> mask(maskBytes());
    transparencyMask(mask, threshold);
    return mask;
}

// Sets a bit for each pixel whose alpha is below the threshold, so a threshold of 0 sets none.
// Bits run on from row to row without padding, lowest bit first: pixel (2, 1) of a bitmap 10 wide
// is bit 12, which is bit 4 of byte 1. A buffer that is too small is left untouched.
bool Bitmap::transparencyMask(std::span<std::uint8_t> into, std::uint8_t threshold) const
{
    if (into.size() < maskBytes()) {
        return false;
    }
    // The loop only ever sets bits, so a reused buffer must be zeroed first. Bytes beyond the mask
    // keep their values.
    std::fill_n(into.begin(), maskBytes(), std::uint8_t{0});
    const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    for (std::size_t bit = 0; bit < count; ++bit) {
        if (_pixels[bit * BytesPerPixel + 3] < threshold) {
            into[bit >> 3] = static_cast<std::uint8_t>(into[bit >> 3] | (1u << (bit & 7)));
        }
    }
    return true;
}

// Must run once per picture, since a second pass would darken translucent pixels again. A colour
// of 200 at alpha 128 becomes (25600 + 127) / 255 = 100. Trailing bytes that do not make a whole
// pixel are ignored.
void Bitmap::premultiply(std::span<std::uint8_t> rgba)
{
    for (std::size_t i = 0; i + 3 < rgba.size(); i += BytesPerPixel) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == FullAlpha) {
            continue;
        }
        for (std::size_t channel = 0; channel < 3; ++channel) {
            rgba[i + channel] = static_cast<std::uint8_t>((rgba[i + channel] * alpha + FullAlpha / 2) / FullAlpha);
        }
    }
}

} // namespace quor::display
