/*
 * Sets up one particle channel, decides whether it is still live and releases what it holds.
 * initPIP takes a record, resets the running state, works out the capacity, obtains a vertex array
 * for it and then requests texture and sound. Vertex arrays move between channels through a shared
 * pool, and go back to it when the channel leaves the scene or is disposed. The readiness checks
 * also look at sibling channels under the same parent, so that the parts of one effect can begin
 * together.
 */
#include "common/particles/FastEmitter.h"

#include "common/assets/loader/AbstractAssetItem.h"
#include "common/particles/FastParticleShader.h"
#include "common/particles/ParticleIndices.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/Vfx.h"
#include "engine/audio/SoundChannel.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quor::common {

namespace {

constexpr double MsToSeconds = 0.001;
/// Bursts are never counted as coming more often than this when sizing the ring.
constexpr double ShortestBurstPeriod = 1.0 / 33;
const std::vector<int> StreamSizes = {3, 4, 4, 4, 4};
// These offsets count floats from the start of a vertex.
constexpr int MaxSizeFloat = 13;
constexpr int CornerXFloat = 3;
constexpr int CornerYFloat = 4;
constexpr int AngleFloat = 5;
constexpr float Corners[FastParticleData::VerticesPerParticle][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

// Rounds up to whole steps: with a step of 100, 101 becomes 200. Zero or a negative number never
// gives a positive result, which initVertexBuffer uses to see that nothing is missing.
int roundUpToStep(int slots)
{
    return (slots + FastEmitter::SlotStep - 1) / FastEmitter::SlotStep * FastEmitter::SlotStep;
}

std::uint64_t currentSurfaceGeneration()
{
    auto* scene = Vfx::sScene();
    return scene ? scene->surfaceGeneration() : 0;
}

} // namespace

FastEmitter::FastEmitter()
{
    _uploadGeneration = currentSurfaceGeneration();
    m_CreationTime = Clock::nowMs();
    ParticleIndices::data();
    newSurface();
}

FastEmitter::~FastEmitter()
{
    _contextListener.disconnect();
}

void FastEmitter::newSurface()
{
    _surface = std::make_shared<scene::Surface>(StreamSizes);
    _surface->material = std::make_shared<scene::ParticleMaterial>();
    _surface->material->twoSided = true;
    _surface->setVertices(_vertices.get());
}

// Seconds since construction, scaled by the record: 2000 ms at a time scale of 0.5 give 1. Without
// a record the scale is 1.
double FastEmitter::channelTime() const
{
    const double scale = _pIP ? _pIP->timeScale : 1;
    return (Clock::nowMs() - m_CreationTime) * MsToSeconds * scale;
}

// Needs a record; _pIP is not checked here or in has2.
bool FastEmitter::has(std::uint32_t flag) const
{
    return (_pIP->flags & flag) != 0;
}

bool FastEmitter::has2(std::uint32_t flag) const
{
    return (_pIP->flags2 & flag) != 0;
}

void FastEmitter::initPIP(std::shared_ptr<ParticleInteractivePart> record)
{
    if (!record) {
        throw std::runtime_error("FastEmitter: no record");
    }
    // Both checks come before any member changes, so a rejected record leaves the channel with its
    // previous one.
    if (auto problem = record->problem(); !problem.empty()) {
        throw std::runtime_error("FastEmitter [" + name.value_or("") + "]: " + problem);
    }
    _pIP = std::move(record);
    const auto& r = *_pIP;
    m_is3d = r.rotationAxis > 0;
    m_currRadius = r.minRadius;
    m_currRadiusSpeed = r.radiusSpeed;
    m_oneOverDrag = r.drag != 0 ? 1 / r.drag : 1;
    m_yaw = r.yaw;
    m_pitch = r.pitch;
    m_roll = r.roll;
    m_scale = r.systemScale;
    m_scaleRate = r.systemScaleDelta;
    // A negative start time means not started yet; isLive tests for it.
    _startTime = -1;
    _currentTime = channelTime();
    _timeToNextBurst = 0;
    _burstParticleCountRemainder = 0;
    // Written into the record itself, which the caller may share. It must precede the capacity
    // calculation, which reads it, and that in turn must precede initVertexBuffer.
    _pIP->maxParticles = std::min(_pIP->maxParticles, MAXPARTICLES);
    _maxParticles = optimizeMaxParticles();
    _emited = 0;
    _started = 0;
    initVertexBuffer();
    _lastDt = 0;
    _drawDone = false;
    _visible = false;
    m_DieBurstChannels.clear();
    // Zero stands in for the reciprocal when there is no increment, which avoids a division by
    // zero.
    m_OODispersionInc = r.dispersionInc > 0 ? 1 / r.dispersionInc : 0;
    m_OODispersionIncRange = r.dispersionIncRange > 0 ? 1 / r.dispersionIncRange : 0;
    _lastDispersion = 0;
    loadParticleTextureAndSound(r.textureUrl, r.textureMaskUrl, r.soundUrl);
}

void FastEmitter::restart()
{
    if (_pIP) {
        initPIP(_pIP);
    }
}

// Estimates how many particles can be alive at once, times the number of pooled systems. A
// lifetime of 2, a period of 0.1 and bursts of 3 with a range of 1 give 2 / 0.1 * 4 = 80; with a
// pool of 3 the capacity is 240, provided the record's maximum is at least 80.
int FastEmitter::optimizeMaxParticles()
{
    auto& r = *_pIP;
    double period = r.burstPeriod;
    if (has(RANDOMBURSTTIME)) {
        period += std::abs(r.burstPeriodRange);
    }
    period = std::max(period, ShortestBurstPeriod);
    // In doubles throughout and clamped before any conversion: no record can make the capacity
    // negative or overflow it.
    double perLife
        = std::trunc(r.particleLifetime / period * (r.burstParticleCount + std::abs(r.burstParticleCountRange)) + 0.5);
    // Written as a negation so that NaN ends here too.
    if (!(perLife > 0)) {
        return 0;
    }
    double capacity = std::min(perLife, static_cast<double>(r.maxParticles)) * r.systemPool;
    if (!(capacity > 0)) {
        return 0;
    }
    if (capacity > MAXPARTICLES) {
        if (r.systemPool > 1) {
            // Shrinks the pool in proportion, but not below 2: a pool of 10 needing twice
            // MAXPARTICLES becomes 5. The change stays in the record and so applies to a later
            // restart as well.
            r.systemPool = std::max(2, static_cast<int>(static_cast<double>(r.systemPool) * MAXPARTICLES / capacity));
        }
        capacity = MAXPARTICLES;
    }
    return static_cast<int>(capacity);
}

// Keeps the present array if it is large enough. Otherwise it tries the pool, from the exact
// rounded size up to just below twice that, and only then grows its own array.
void FastEmitter::initVertexBuffer()
{
    const int held = _vertices ? static_cast<int>(_vertices->size() / FloatsPerParticle) : 0;
    const int missing = roundUpToStep(_maxParticles - held);
    if (missing <= 0) {
        return;
    }
    const int wanted = roundUpToStep(_maxParticles);
    const int limit = std::min(2 * wanted, MAXPARTICLES);
    // The exact size is always looked for: with the limit at the largest size, arrays of that
    // size would otherwise never leave the pool, and each replaced full channel would add one.
    for (int slots = wanted; slots < limit || slots == wanted; slots += SlotStep) {
        auto pooled = VertexArrayPool::take(static_cast<std::size_t>(slots) * FloatsPerParticle);
        if (!pooled) {
            continue;
        }
        // Returns the old array first; called after the assignment, it would give away the new
        // one.
        clearVertexBuffer();
        _vertices = std::move(pooled);
        _surface->setVertices(_vertices.get());
        // A pooled array can still hold values of earlier particles. Grown slots need no such
        // marking, since they are filled with zeros.
        if (_pIP->systemPool > 1 || has(DONTREINITNEWPARTICLE)) {
            markUnusedSlots();
        }
        _uploaded = false;
        return;
    }
    growVertexArray(missing);
    _uploaded = false;
}

void FastEmitter::markUnusedSlots()
{
    for (std::size_t at = MaxSizeFloat; at < _vertices->size(); at += FloatsPerParticle) {
        (*_vertices)[at] = 0;
    }
}

void FastEmitter::growVertexArray(int slots)
{
    if (!_vertices) {
        _vertices = std::make_unique<std::vector<float>>();
    }
    const std::size_t first = _vertices->size();
    _vertices->resize(first + static_cast<std::size_t>(slots) * FloatsPerParticle, 0.0F);
    // Writes just the corner and angle values of the four vertices of each new slot; existing
    // slots keep their content.
    for (std::size_t slot = first; slot < _vertices->size(); slot += FloatsPerParticle) {
        for (int vertex = 0; vertex < FastParticleData::VerticesPerParticle; ++vertex) {
            float* at = _vertices->data() + slot + static_cast<std::size_t>(vertex) * FloatsPerVertex;
            at[CornerXFloat] = Corners[vertex][0];
            at[CornerYFloat] = Corners[vertex][1];
            at[AngleFloat] = 1;
        }
    }
    _surface->setVertices(_vertices.get());
}

void FastEmitter::clearVertexBuffer()
{
    if (_vertices && !_vertices->empty()) {
        VertexArrayPool::give(std::move(_vertices));
    }
    // Matters for an empty array, which is not given to the pool.
    _vertices.reset();
    // The surface was handed a raw pointer to this array, which the channel no longer owns.
    _surface->setVertices(nullptr);
    // A shared index buffer is only let go here, never destroyed.
    _surface->releaseBuffers();
    _uploaded = false;
    m_vertexBufferUploaded = false;
}

bool FastEmitter::allChannelsReady() const
{
    auto parent = this->parent();
    // Directly under the scene, the other children are not treated as parts of the same effect, so
    // there is nothing to wait for.
    if (!parent || parent.get() == scene()) {
        return true;
    }
    for (const auto& child : parent->children()) {
        const auto* channel = dynamic_cast<const FastEmitter*>(child.get());
        if (channel && (!channel->_shader || !channel->_drawDone)) {
            return false;
        }
    }
    return true;
}

// Asks for shaders only, not for a finished first draw, because isLive uses it before the channel
// has started.
bool FastEmitter::siblingsHavePrograms() const
{
    auto parent = this->parent();
    if (!parent) {
        return true;
    }
    return std::ranges::all_of(parent->children(), [](const auto& child) {
        const auto* channel = dynamic_cast<const FastEmitter*>(child.get());
        return !channel || channel->_shader != nullptr;
    });
}

void FastEmitter::setPauseParticleBurst(const scene::Node& node, int mode)
{
    for (const auto& child : node.children()) {
        if (auto* channel = dynamic_cast<FastEmitter*>(child.get())) {
            channel->pauseParticleBurst = mode;
        }
    }
}

// Before the start, life depends on the shaders being there. After it, the channel lives while
// within its end time and while particles remain, the first draw is outstanding or bursts may
// still come.
bool FastEmitter::isLive() const
{
    if (!_pIP || _maxParticles <= 0 || has(HIDEVFXEMITTER)) {
        return false;
    }
    if (_startTime < 0) {
        return _shader != nullptr && siblingsHavePrograms();
    }
    const double age = _currentTime - _startTime;
    // A negative end time means that the system has no end.
    const bool alive = _pIP->systemEndTime < 0 || age <= _pIP->systemEndTime;
    if (!alive) {
        return has2(ANIMATION_LOOPMODE);
    }
    // An undrawn channel counts as live even without particles, so it is not ended before its
    // first draw.
    if (liveCount() > 0 || !_drawDone) {
        return true;
    }
    return pauseParticleBurst == PAUSE_OFF && age <= _pIP->systemEndBurstTime;
}

// Without drop, the stopped sound channel object is kept.
void FastEmitter::stopSound(bool drop)
{
    if (_soundChannel && _soundChannel->playing()) {
        _soundChannel->stop();
    }
    if (drop) {
        _soundChannel.reset();
    }
}

// Gives back the array and sound but keeps the record and asset items, unlike dispose.
void FastEmitter::onRemovedFromScene(scene::Scene& scene)
{
    scene::Node::onRemovedFromScene(scene);
    stopSound(true);
    clearVertexBuffer();
    m_DieBurstChannels.clear();
    _generationInitId = -1;
    _generationRestartId = -1;
}

void FastEmitter::dispose()
{
    // Makes a repeated call harmless.
    if (disposed()) {
        return;
    }
    clearVertexBuffer();
    // A looping burst sound would otherwise play on after its channel is gone.
    stopSound(true);
    for (auto* item : {&_textureItem, &_maskItem, &_soundItem}) {
        if (*item) {
            (*item)->dispose();
            item->reset();
        }
    }
    _contextListener.disconnect();
    scene::Node::dispose();
    m_DieBurstChannels.clear();
    _generationInitId = -1;
    _generationRestartId = -1;
}

// Prefers the current context, then the scene the channel is in, then the one remembered from an
// upload if it still exists. The result can be null, and the pointer does not keep the scene
// alive.
scene::Scene* FastEmitter::cameraScene() const
{
    if (_context) {
        return _context;
    }
    if (auto* under = scene()) {
        return under;
    }
    if (auto remembered = _uploadScene.lock()) {
        return static_cast<scene::Scene*>(remembered.get());
    }
    // On the interface path the first births come before the first draw gives the channel a
    // scene; they must see the camera that draws them, as later births do.
    return Vfx::sScene();
}

scene::Vec3 FastEmitter::globalOrigin() const
{
    // The fourth column of the transform holds its translation.
    return scene::Vec3(globalTransform()[3]);
}

} // namespace quor::common
