/*
 * Shares one texture among all takers of the same source object and flags, and counts them. take
 * and takeCompressed both go through shared(), which sweeps dead entries, then returns a live
 * match with its count raised or makes a new texture with a count of one. giveBack finds the entry
 * by its texture and lowers the count.
 */
#include "common/ui/PictureTextures.h"

#include "engine/display/AtfTexture.h"
#include "engine/display/Bitmap.h"
#include "engine/display/RootTexture.h"

#include <algorithm>
#include <functional>

namespace quor::common {

namespace {

/// Compressed textures carry no flags; this keeps them apart from pictures in the table.
constexpr std::uint32_t CompressedKey = ~0u;

struct Entry {
    // The source is held weakly: a freed content's address may come back for another file.
    std::weak_ptr<const void> source;
    std::uint32_t flags = 0;
    std::weak_ptr<display::Texture> picture;
    int holders = 0;

    bool expired() const { return source.expired() || picture.expired(); }
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> table;
    return table;
}

// The pointer leads into the vector, so it holds only until the table next grows or is swept.
Entry* find(const display::Texture* picture)
{
    auto& table = entries();
    const auto found = std::find_if(
        table.begin(), table.end(), [picture](const Entry& entry) { return entry.picture.lock().get() == picture; });
    return found == table.end() ? nullptr : &*found;
}

std::shared_ptr<display::Texture> shared(const std::shared_ptr<const void>& source, std::uint32_t flags,
    const std::function<std::shared_ptr<display::Texture>()>& make)
{
    auto& table = entries();
    std::erase_if(table, [](const Entry& entry) { return entry.expired(); });
    for (auto& entry : table) {
        auto picture = entry.picture.lock();
        // A holder may still keep a texture whose root was released; such an entry is passed over
        // and a new texture is made.
        if (entry.flags == flags && entry.source.lock() == source && picture && !picture->root().released()) {
            ++entry.holders;
            return picture;
        }
    }
    // Made before the entry is added, so a throw leaves no entry behind.
    auto picture = make();
    table.push_back(Entry{source, flags, picture, 1});
    return picture;
}

} // namespace

std::shared_ptr<display::Texture> PictureTextures::take(
    const std::shared_ptr<display::Bitmap>& bitmap, std::uint32_t flags)
{
    if (!bitmap) {
        return nullptr;
    }
    return shared(bitmap, flags, [&]() -> std::shared_ptr<display::Texture> {
        display::RootTexture::Options options;
        options.flags = flags;
        return display::RootTexture::fromBitmap(bitmap, options);
    });
}

std::shared_ptr<display::Texture> PictureTextures::takeCompressed(const std::shared_ptr<const Bytes>& bytes)
{
    if (!bytes) {
        return nullptr;
    }
    return shared(bytes, CompressedKey, [&] { return display::AtfTexture::make(bytes).picture(); });
}

void PictureTextures::giveBack(const std::shared_ptr<display::Texture>& texture, bool releaseWhenUnused)
{
    if (!texture) {
        return;
    }
    auto* entry = find(texture.get());
    if (entry == nullptr) {
        return;
    }
    // Stays at zero on a surplus return.
    entry->holders = std::max(0, entry->holders - 1);
    // With two takers, the first return leaves 1 and frees nothing; the second reaches 0 and
    // releases the root if that call asks for it.
    if (entry->holders == 0 && releaseWhenUnused) {
        texture->root().release();
    }
}

int PictureTextures::holders(const std::shared_ptr<display::Texture>& texture)
{
    const auto* entry = find(texture.get());
    return entry == nullptr ? 0 : entry->holders;
}

} // namespace quor::common
