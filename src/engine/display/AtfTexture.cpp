/*
 * Parses a compressed texture file and builds a root texture from it, either by handing its blocks
 * to the GPU or by decoding the largest level to pixels first. Both ways install a callback that
 * holds the shared file bytes and parses them again when the texture must be refilled. The choice
 * depends on the file's format, the caller's options and a cached query of the current GL context,
 * so that context must exist beforehand.
 */
#include "engine/display/AtfTexture.h"

#include "engine/display/Texture.h"
#include "engine/gpu/Context.h"

#include <cstring>
#include <optional>
#include <utility>

namespace quor::display {

namespace {

constexpr const char* S3tcExtension = "GL_EXT_texture_compression_s3tc";

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Meant for block formats only: make sends RGBA files to makeDecoded.
gpu::TextureFormat gpuFormat(AtfFormat format)
{
    return format == AtfFormat::Bc1 ? gpu::TextureFormat::Bc1 : gpu::TextureFormat::Bc3;
}

// Does nothing while the root has no GPU texture. The GPU texture sets the number of levels, so
// the file must hold at least as many.
void uploadBlocks(RootTexture& root, const AtfFile& file)
{
    gpu::Texture* onGpu = root.gpuTexture();
    if (!onGpu) {
        return;
    }
    for (int i = 0; i < onGpu->levels(); ++i) {
        const auto& level = file.levels()[static_cast<std::size_t>(i)];
        onGpu->uploadCompressed(i, level.bytes.data(), level.bytes.size());
    }
}

std::shared_ptr<RootTexture> makeCompressed(
    const SharedBytes& bytes, const AtfFile& file, const AtfTexture::Options& options)
{
    RootTexture::Options rootOptions;
    // Mipmaps are requested only with a full chain in the file, since uploadBlocks takes each GPU
    // level from the matching file level.
    rootOptions.mipmaps = options.mipmaps && file.fullMipChain();
    rootOptions.scale = options.scale;
    rootOptions.format = gpuFormat(file.format());
    auto root = RootTexture::empty(file.storedWidth(), file.storedHeight(), rootOptions);
    uploadBlocks(*root, file);
    // Captures the bytes and not the AtfFile, whose levels merely point into them. The captured
    // pointer keeps the bytes alive as long as the callback.
    root->setReuploadCallback([bytes](RootTexture& lost) { uploadBlocks(lost, AtfFile::parse(*bytes)); });
    return root;
}

std::shared_ptr<RootTexture> makeDecoded(
    const SharedBytes& bytes, const AtfFile& file, const AtfTexture::Options& options)
{
    RootTexture::Options rootOptions;
    rootOptions.mipmaps = options.mipmaps;
    rootOptions.scale = options.scale;
    // Only the largest level is decoded; smaller levels in the file are not used on this path.
    auto root = RootTexture::fromBitmap(file.decode(0), rootOptions);
    root->setReuploadCallback([bytes](RootTexture& lost) { lost.upload(*AtfFile::parse(*bytes).decode(0)); });
    return root;
}

} // namespace

AtfTexture AtfTexture::make(SharedBytes bytes, Options options)
{
    if (!bytes) {
        throw AtfError("no bytes for a compressed texture");
    }
    const auto file = AtfFile::parse(*bytes);
    AtfTexture texture;
    texture._compressed = file.format() != AtfFormat::Rgba && options.allowCompressed && gpuHasS3tc();
    texture._root = texture._compressed ? makeCompressed(bytes, file, options) : makeDecoded(bytes, file, options);
    texture._width = file.width();
    texture._height = file.height();
    texture._su = file.su();
    texture._sv = file.sv();
    return texture;
}

// Null when there is no root. The rectangle is in points: a 100 by 60 picture stored as 128 by 64
// at scale 2 gives 50 by 30.
std::shared_ptr<Texture> AtfTexture::picture() const
{
    if (!_root || (_width == _root->pixelWidth() && _height == _root->pixelHeight())) {
        return _root;
    }
    const double scale = _root->scale();
    return std::make_shared<SubTexture>(_root, Rectangle{0, 0, _width / scale, _height / scale});
}

bool AtfTexture::gpuHasS3tc()
{
    // Keyed by the context generation, so a new context is queried again. A negative answer is
    // remembered too.
    static std::optional<std::pair<std::uint64_t, bool>> known;
    if (known && known->first == gpu::Context::generation()) {
        return known->second;
    }
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool found = false;
    for (GLint i = 0; i < count && !found; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        found = name && std::strcmp(name, S3tcExtension) == 0;
    }
    known = std::make_pair(gpu::Context::generation(), found);
    return found;
}

} // namespace quor::display
