/*
 * Manages a GPU texture together with the bitmap or callback that can fill it again. The factories
 * register each texture in a list of weak pointers, which restoreAll() walks after a context loss.
 * Uploading creates the GPU side when needed, either at once or on the first gpuTexture() call.
 * release() is final: uploads and restores return early from then on.
 */
#include "engine/display/RootTexture.h"

#include "engine/display/Redraw.h"

#include <algorithm>
#include <vector>

namespace quor::display {

namespace {

std::vector<std::weak_ptr<RootTexture>>& liveTextures()
{
    // Weak, so being listed does not keep a texture alive.
    static std::vector<std::weak_ptr<RootTexture>> textures;
    return textures;
}

} // namespace

std::shared_ptr<RootTexture> RootTexture::fromBitmap(std::shared_ptr<Bitmap> bitmap, Options options)
{
    auto texture = std::make_shared<RootTexture>(bitmap->width(), bitmap->height(), options);
    texture->_bitmap = std::move(bitmap);
    registerLive(texture);
    if (!(options.flags & TextureFlag::UploadLater)) {
        texture->upload();
    }
    return texture;
}

std::shared_ptr<RootTexture> RootTexture::empty(int pixelWidth, int pixelHeight, Options options)
{
    auto texture = std::make_shared<RootTexture>(pixelWidth, pixelHeight, options);
    registerLive(texture);
    if (!(options.flags & TextureFlag::UploadLater)) {
        texture->makeGpuTexture();
    }
    return texture;
}

RootTexture::RootTexture(int pixelWidth, int pixelHeight, Options options)
    : _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _options(options)
{
    // Written as a negation so that NaN falls back to 1 too, like zero and negative scales;
    // width() and height() divide by it.
    if (!(_options.scale > 0)) {
        _options.scale = 1;
    }
    _mapping.uv = {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
}

RootTexture::~RootTexture() = default;

void RootTexture::registerLive(const std::shared_ptr<RootTexture>& texture)
{
    auto& textures = liveTextures();
    // Expired entries are swept out at each registration, so the list does not pile up dead
    // textures.
    std::erase_if(textures, [](const std::weak_ptr<RootTexture>& weak) { return weak.expired(); });
    textures.push_back(texture);
}

bool RootTexture::keepsBitmap() const
{
    return (_options.flags & (TextureFlag::KeepBitmap | TextureFlag::Reupload)) != 0;
}

bool RootTexture::uploaded() const
{
    return _gpu && _gpu->valid();
}

void RootTexture::makeGpuTexture()
{
    _gpu = std::make_unique<gpu::Texture>(_pixelWidth, _pixelHeight, _options.format, _options.mipmaps);
}

void RootTexture::upload()
{
    if (_released) {
        return;
    }
    if (!uploaded()) {
        makeGpuTexture();
    }
    if (_bitmap) {
        _gpu->upload(_bitmap->data());
        // Without a keeping flag only this texture's share of the bitmap is let go; other holders
        // still have theirs.
        if (!keepsBitmap()) {
            _bitmap.reset();
        }
    }
    Redraw::request();
}

void RootTexture::upload(const Bitmap& pixels)
{
    // Pixels of another size are ignored without an error.
    if (_released || pixels.width() != _pixelWidth || pixels.height() != _pixelHeight) {
        return;
    }
    if (!uploaded()) {
        makeGpuTexture();
    }
    _gpu->upload(pixels.data());
    // The source may be the kept bitmap itself, which then already has the new pixels.
    if (_bitmap && _bitmap.get() != &pixels) {
        std::copy_n(pixels.data(), pixels.byteSize(), _bitmap->data());
    }
    Redraw::request();
}

gpu::Texture* RootTexture::gpuTexture()
{
    if (_released) {
        return nullptr;
    }
    if (!uploaded()) {
        upload();
    }
    return _gpu.get();
}

void RootTexture::release()
{
    _gpu.reset();
    _bitmap.reset();
    _reupload = nullptr;
    _released = true;
    Redraw::request();
}

void RootTexture::restore()
{
    if (_released) {
        return;
    }
    // The old names belong to the lost context: forget them without deleting.
    _gpu.reset();
    if (_bitmap) {
        upload();
        return;
    }
    makeGpuTexture();
    if (_reupload) {
        // Called through a copy, because the callback may call release() or set another callback,
        // which would destroy the stored one while it runs.
        auto callback = _reupload;
        callback(*this);
        return;
    }
    // The blank fill below is plain RGBA pixels, so textures of other formats stay unfilled here.
    if (_options.format != gpu::TextureFormat::Rgba8) {
        return;
    }
    const Bitmap transparent(_pixelWidth, _pixelHeight);
    _gpu->upload(transparent.data());
}

void RootTexture::restoreAll()
{
    // Works on a copy: a re-upload callback may create textures, and registering them changes the
    // live list during the loop.
    const auto textures = liveTextures();
    for (const auto& weak : textures) {
        if (auto texture = weak.lock()) {
            texture->restore();
        }
    }
    Redraw::request();
}

std::size_t RootTexture::liveCount()
{
    return static_cast<std::size_t>(std::count_if(liveTextures().begin(), liveTextures().end(),
        [](const std::weak_ptr<RootTexture>& weak) { return !weak.expired(); }));
}

} // namespace quor::display
