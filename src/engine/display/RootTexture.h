#pragma once

#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"
#include "engine/gpu/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quor::display {

/// Texture flags, as an unsigned 32-bit set.
namespace TextureFlag {
/// The bitmap stays reachable through bitmap() after the upload.
constexpr std::uint32_t KeepBitmap = 1u << 0;
/// Nothing goes to the GPU until the texture is first drawn (or upload() is called).
constexpr std::uint32_t UploadLater = 1u << 1;
/// After a loss of the GPU context the pixels go up again; the bitmap is kept for that.
constexpr std::uint32_t Reupload = 1u << 2;
} // namespace TextureFlag

/// A whole texture on the GPU, made from a Bitmap or from pixels its owner uploads.
/// Every root texture alive is known to the engine, so that after a loss of the GPU context it is
/// made again: from its kept bitmap when it has one, else by the owner's re-upload callback, else
/// it comes back transparent at its size. Make it with create() and hold it by shared_ptr.
class RootTexture : public Texture {
public:
    struct Options {
        std::uint32_t flags = 0;
        bool mipmaps = false;
        /// Pixels per point.
        double scale = 1;
        /// A block-compressed texture takes no bitmap: its owner uploads its levels through
        /// gpuTexture() and, after a loss of the context, from the re-upload callback.
        gpu::TextureFormat format = gpu::TextureFormat::Rgba8;
    };

    /// A texture of the bitmap's pixels. The bitmap is shared, not copied.
    static std::shared_ptr<RootTexture> fromBitmap(std::shared_ptr<Bitmap> bitmap, Options options);
    static std::shared_ptr<RootTexture> fromBitmap(std::shared_ptr<Bitmap> bitmap)
    {
        return fromBitmap(std::move(bitmap), Options{});
    }
    /// An empty texture of a size in pixels, for owners that upload themselves.
    static std::shared_ptr<RootTexture> empty(int pixelWidth, int pixelHeight, Options options);

    /// Use fromBitmap() or empty(): only they make the texture known for recovery.
    RootTexture(int pixelWidth, int pixelHeight, Options options);
    ~RootTexture() override;

    RootTexture& root() override { return *this; }
    const RootTexture& root() const override { return *this; }
    double width() const override { return _pixelWidth / _options.scale; }
    double height() const override { return _pixelHeight / _options.scale; }
    const TextureMapping& mapping() const override { return _mapping; }

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    double scale() const { return _options.scale; }
    std::uint32_t flags() const { return _options.flags; }
    bool mipmaps() const { return _options.mipmaps; }

    /// Sends the bitmap's pixels to the GPU now (again, after the bitmap changed). Without a
    /// bitmap it only makes the GPU texture.
    void upload();
    /// Writes new pixels of the texture's size; a kept bitmap is updated too.
    void upload(const Bitmap& pixels);
    /// The GPU texture, made and filled first when it is missing or from a lost context; null once
    /// released.
    gpu::Texture* gpuTexture();
    bool uploaded() const;

    /// The kept bitmap (KeepBitmap or Reupload), else null.
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }
    /// Called after a loss of the GPU context when the texture has no kept bitmap; the owner
    /// uploads the pixels again with upload(pixels). Runs during Engine2D's recovery.
    void setReuploadCallback(std::function<void(RootTexture&)> callback) { _reupload = std::move(callback); }

    /// Drops the GPU texture and the bitmap; the texture draws as nothing afterwards.
    void release();
    bool released() const { return _released; }

    /// Makes every live root texture again after a context loss. Engine2D calls it.
    static void restoreAll();
    static std::size_t liveCount();

private:
    static void registerLive(const std::shared_ptr<RootTexture>& texture);
    void restore();
    void makeGpuTexture();
    bool keepsBitmap() const;

    int _pixelWidth;
    int _pixelHeight;
    Options _options;
    TextureMapping _mapping;
    std::shared_ptr<Bitmap> _bitmap;
    std::unique_ptr<gpu::Texture> _gpu;
    std::function<void(RootTexture&)> _reupload;
    bool _released = false;
};

} // namespace quor::display
