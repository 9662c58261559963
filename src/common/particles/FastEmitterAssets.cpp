/*
 * Turns a channel's file names into something drawable: texture, mask and sound are requested,
 * their arrival builds the particle program, and the GPU buffers are filled from the CPU vertex
 * array. Texture and mask may arrive in either order, because textureArrived() and maskArrived()
 * each look for the other's result before calling buildMaterial(). For drawing, upload() registers
 * for context creation, uploads the material and calls makeBuffers() while _uploaded is false. A
 * new context or surface generation clears _uploaded, so the buffers are refilled from the same
 * array and live particles survive.
 */
#include "common/assets/AssetManager.h"
#include "common/assets/loader/AbstractAssetItem.h"
#include "common/assets/loader/AssetItems.h"
#include "common/particles/FastEmitter.h"
#include "common/particles/FastParticleShader.h"
#include "common/particles/ParticleIndices.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/ParticleTextureCache.h"
#include "core/logging/Log.h"
#include "engine/audio/SoundChannel.h"
#include "engine/display/Redraw.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"
#include "engine/scene/Texture3D.h"

#include <exception>

namespace quor::common {

namespace {

bool named(const std::optional<std::string>& name)
{
    return name && !name->empty();
}

/// Asks for a file and hands its content to arrived while the channel lives; the item replaces
/// the one held, whose callbacks go with it.
template <class Get, class Arrived>
void request(std::shared_ptr<AbstractAssetItem>& held, const std::weak_ptr<FastEmitter>& channel,
    const std::string& name, Get get, Arrived arrived)
{
    // Cleared before get() runs, so held stays empty when the request throws or gives null.
    if (held) {
        held->dispose();
        held.reset();
    }
    try {
        held = get(name);
    } catch (const std::exception& error) {
        core::Log::warn("FastEmitter: cannot ask for [", name, "]: ", error.what());
        return;
    }
    if (!held) {
        return;
    }
    // The callback holds the channel weakly: a pending file does not keep a removed channel alive,
    // and content that comes after disposal is dropped.
    held->getContent([channel, arrived](const core::CacheContent& content) {
        auto self = channel.lock();
        if (self && !self->disposed()) {
            arrived(*self, content);
        }
    });
}

std::shared_ptr<scene::Texture3D> textureFrom(const core::CacheContent& content, const std::string& name)
{
    // A file that cannot be turned into a texture becomes null, which both arrival methods ignore,
    // so a texture or mask the channel already had stays in use.
    try {
        return ParticleTextureCache::textureOf(content);
    } catch (const std::exception& error) {
        core::Log::warn("FastEmitter: texture [", name, "] is not usable: ", error.what());
        return nullptr;
    }
}

} // namespace

void FastEmitter::loadParticleTextureAndSound(const std::optional<std::string>& texture,
    const std::optional<std::string>& mask, const std::optional<std::string>& sound)
{
    // lock() gives null when no shared_ptr owns the channel; the requests below would then find an
    // expired pointer and drop their content.
    const auto self = std::static_pointer_cast<FastEmitter>(weak_from_this().lock());
    const std::weak_ptr<FastEmitter> channel = self;
    if (named(sound)) {
        request(_soundItem, channel, *sound, &AssetManager::getMp3,
            [](FastEmitter& emitter, const core::CacheContent& content) { emitter.soundArrived(content.sound()); });
    }
    // The mask is asked for before the texture: on a new channel with both files already loaded,
    // _mask is set by the time textureArrived() runs and the program is built once.
    if (named(mask)) {
        request(_maskItem, channel, *mask, &AssetManager::getAtfOrBitmap,
            [name = *mask](FastEmitter& emitter, const core::CacheContent& content) {
                emitter.maskArrived(textureFrom(content, name));
            });
    }
    if (named(texture)) {
        request(_textureItem, channel, *texture, &AssetManager::getAtfOrBitmap,
            [name = *texture](FastEmitter& emitter, const core::CacheContent& content) {
                emitter.textureArrived(textureFrom(content, name));
            });
    }
}

void FastEmitter::soundArrived(std::shared_ptr<Sound> sound)
{
    _sound = std::move(sound);
    stopSound(true);
}

void FastEmitter::maskArrived(const std::shared_ptr<scene::Texture3D>& mask)
{
    if (!mask) {
        return;
    }
    _mask = mask;
    // With the texture still on its way there is nothing to build; textureArrived() will pick up
    // _mask.
    if (_texture) {
        buildMaterial(_texture, _mask);
    }
}

void FastEmitter::textureArrived(const std::shared_ptr<scene::Texture3D>& texture)
{
    if (!texture) {
        return;
    }
    _texture = texture;
    // A record without a mask builds at once and passes null, so a mask kept from an earlier
    // record is not applied. A record that names one waits, and maskArrived() completes the build.
    if (!named(_pIP->textureMaskUrl)) {
        buildMaterial(_texture, nullptr);
    } else if (_mask) {
        buildMaterial(_texture, _mask);
    }
}

void FastEmitter::buildMaterial(
    const std::shared_ptr<scene::Texture3D>& texture, const std::shared_ptr<scene::Texture3D>& mask)
{
    if (!texture || !_pIP) {
        return;
    }
    if (!_surface || !_surface->material) {
        core::Log::warn("FastEmitter: _surface is null");
        return;
    }
    using Material = scene::ParticleMaterial;
    auto& material = *_surface->material;
    // Particles are tested against depth but do not write it, so overlapping transparent quads do
    // not cut each other out.
    material.depthWrite = false;
    material.depthCompare = has(NOZTEST) ? Material::Compare::Always : Material::Compare::LessEqual;
    // Premultiplied colour already contains its alpha, so One avoids applying it twice. Otherwise,
    // at alpha 0.25, a normal blend gives 0.25 of the particle plus 0.75 of the background, and an
    // additive one keeps the whole background.
    material.sourceFactor = has2(TEXTURE_USEPREMULTIPLIEDALPHA) ? Material::Factor::One : Material::Factor::SourceAlpha;
    material.destinationFactor = has(ADDITIVEBBLENDING) ? Material::Factor::One : Material::Factor::OneMinusSourceAlpha;
    if (has2(NOMIPMAPS)) {
        texture->setMipMode(scene::Texture3D::MipMode::None);
        if (mask) {
            mask->setMipMode(scene::Texture3D::MipMode::None);
        }
    }
    // _shader is replaced only after build() succeeds. On an exception it is cleared, so an older
    // program is not left paired with a material already changed above.
    try {
        auto shader = std::make_unique<FastParticleShader>(texture, mask, *_pIP, false, m_CreationTime);
        material.setFilters({shader->m_filter()});
        material.build();
        _shader = std::move(shader);
    } catch (const std::exception& error) {
        core::Log::error("FastEmitter [", name.value_or(""), "]: ", error.what());
        _shader.reset();
        return;
    }
    // A channel that waited for its program can start now; the next frame must come.
    display::Redraw::request();
}

void FastEmitter::listenForContext(scene::Scene& scene)
{
    // Repeated calls for the same scene keep the one listener. For another scene the old
    // connection is dropped first, or a context made there would still upload this channel.
    if (_uploadScene.lock().get() == &scene && _contextListener.connected()) {
        return;
    }
    _contextListener.disconnect();
    _uploadScene = scene.weak_from_this();
    const std::weak_ptr<FastEmitter> channel = std::static_pointer_cast<FastEmitter>(weak_from_this().lock());
    _contextListener = scene.onContextCreated.add([channel] {
        if (auto self = channel.lock(); self && !self->disposed()) {
            self->contextCreated();
        }
    });
}

void FastEmitter::contextCreated()
{
    // The old GPU objects go first, and _uploaded must be false before upload(), which otherwise
    // skips makeBuffers().
    _surface->material->release();
    _surface->releaseBuffers();
    _uploaded = false;
    m_vertexBufferUploaded = false;
    auto scene = _uploadScene.lock();
    // listenForContext() stored a Scene in this Node pointer, so the downcast holds; an expired
    // scene gives null and upload() returns false.
    upload(static_cast<scene::Scene*>(scene.get()));
}

bool FastEmitter::upload(scene::Scene* scene)
{
    // Listening starts even while the scene has no context, so that its later creation triggers
    // the upload.
    if (scene) {
        listenForContext(*scene);
    }
    if (!scene || !scene->hasContext()) {
        return false;
    }
    if (!_vertices) {
        // Released when the channel left its scene; a channel of no capacity never has one.
        if (_pIP && _maxParticles > 0) {
            initPIP(_pIP);
        }
        return false;
    }
    if (_vertices->empty()) {
        return false;
    }
    if (!_surface->material->uploaded(*scene)) {
        _surface->material->upload(*scene);
    }
    return _uploaded || makeBuffers(*scene);
}

bool FastEmitter::makeBuffers(scene::Scene& scene)
{
    _surface->releaseBuffers();
    // The index count follows the capacity, while the vertex buffer spans the whole CPU array,
    // which may be a larger one from the pool. A capacity of 100 draws at most 200 triangles.
    const int indexCount = _maxParticles * ParticleIndices::PerQuad;
    const std::size_t length = _vertices->size();
    std::shared_ptr<scene::IndexBuffer3D> indices;
    std::shared_ptr<scene::VertexBuffer3D> vertices;
    try {
        if (scene::Scene::contextReleasable()) {
            indices = scene.createIndexBuffer(indexCount);
            if (!indices) {
                return false;
            }
            indices->upload(ParticleIndices::data().data(), static_cast<std::size_t>(indexCount));
        } else {
            indices = ParticleIndices::shared(scene, _maxParticles);
        }
        vertices = scene.createVertexBuffer(static_cast<int>(length / FloatsPerVertex), FloatsPerVertex);
    } catch (const std::exception& error) {
        core::Log::warn("FastEmitter: GPU buffers not made: ", error.what());
        return false;
    }
    _uploadedLength = length;
    if (!indices || !vertices) {
        _uploaded = false;
        return false;
    }
    vertices->upload(_vertices->data(), length);
    _surface->setIndexBuffer(std::move(indices));
    _surface->setVertexBuffer(std::move(vertices));
    _surface->triangleCount = _maxParticles * 2;
    _uploaded = true;
    m_vertexBufferUploaded = true;
    _uploadGeneration = scene.surfaceGeneration();
    return true;
}

void FastEmitter::updateVertexAndIndexBufferForNewGeneration(scene::Scene& scene)
{
    ParticleIndices::forgetOlderThan(scene.contextGeneration());
    _uploadedLength = 0;
    // The CPU array goes over to the new surface, so live particles carry on.
    newSurface();
    // Runs after newSurface() because it writes to the material of _surface. The mask is passed
    // only when the current record names one.
    buildMaterial(_texture, named(_pIP ? _pIP->textureMaskUrl : std::nullopt) ? _mask : nullptr);
    _uploadGeneration = scene.surfaceGeneration();
    // The new surface has no buffers yet; clearing this makes the next upload() create them.
    _uploaded = false;
    m_vertexBufferUploaded = false;
}

} // namespace quor::common
