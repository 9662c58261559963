/*
 * Advances one particle channel per update and draws it. An update starts the clock, checks the
 * record's time window, fires bursts, integrates rotation, scale and radius, and then retires
 * particles by age or ground contact. Particles sit in a ring of slots: _started and _emited are
 * running counts, the live particles lie between them, and the remainder by _maxParticles gives
 * the slot. Stored positions are never stepped; a position is worked out from birth values and age
 * when a death needs one. Drawing picks the slots to cover from the same two counts.
 */
#include "common/particles/FastEmitter.h"
#include "common/particles/FastParticleShader.h"
#include "common/particles/ParticleIndices.h"
#include "common/particles/ParticleInteractivePart.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace quor::common {

namespace {

constexpr double SmallestRadiusDrag = 0.00001;
// Offsets within a vertex; they must agree with the layout that FastParticleData::writeSlot fills.
constexpr int BirthTimeFloat = 10;
constexpr int VelocityFloat = 7;
constexpr int TrianglesPerQuad = 2;

} // namespace

void FastEmitter::update(int)
{
    if (!_pIP || disposed()) {
        return;
    }
    const double now = channelTime();
    // A negative start time means the channel is still waiting. The clock starts on the first
    // update that finds the shader and channels ready, so that update has a dt of 0.
    if (_startTime < 0) {
        if (!_shader || !allChannelsReady()) {
            return;
        }
        _startTime = now;
        _currentTime = now;
        initializeBurstOnChannelDie();
        // The first burst comes before this update places the channel: world-space births and
        // the emitter's own motion must find it where its record puts it, not where it was.
        placeChannel();
    }
    const double dt = now - _currentTime;
    _currentTime = now;
    const double age = _currentTime - _startTime;
    const auto& r = *_pIP;
    // A negative systemEndTime means no end. With an end of 5, age 5 is still alive and 5.01 is
    // not.
    const bool alive = r.systemEndTime < 0 || age <= r.systemEndTime;
    _visible = !has(HIDEVFXEMITTER) && age >= r.systemStartTime && alive;
    // The clock has already moved on, so time spent hidden is not made up in a later dt. Bursts,
    // motion and retirement all stand still meanwhile.
    if (!_visible) {
        stopSound(false);
        if (!alive) {
            if (has2(ANIMATION_LOOPMODE)) {
                initPIP(_pIP);
            }
            if (has2(ANIMATION_AUTOREMOVE)) {
                setParent(nullptr);
            }
        }
        return;
    }
    // The record's counter differs from the channel's copy, so derived values and shader constants
    // are refreshed; null textures keep those already bound. The restart counter is compared only
    // inside this branch.
    if (_generationInitId != r.generationInitId) {
        _pIP->initialize();
        _generationInitId = r.generationInitId;
        if (_shader) {
            _shader->init(nullptr, nullptr, *_pIP, m_CreationTime);
        }
        if (_generationRestartId != r.generationRestartId) {
            _generationRestartId = r.generationRestartId;
            // Waiting again: the rest of this update belongs to the channel before its restart.
            initPIP(_pIP);
            return;
        }
    }

    // Counts down by the previous update's step, so a burst comes one update after its time has
    // run out.
    _timeToNextBurst -= _lastDt;
    if (_timeToNextBurst <= 0) {
        if (pauseParticleBurst != PAUSE_OFF) {
            // Dropping the fraction keeps a pause from saving up particles for later.
            _burstParticleCountRemainder = 0;
        } else if (age <= r.systemEndBurstTime) {
            updateBurst();
        }
    }
    if (pauseParticleBurst == PAUSE_ON_SOFTKILL && liveCount() == 0) {
        setParent(nullptr);
    }
    _lastDt = dt;

    m_yaw += r.yawRotationSpeed * dt;
    m_pitch += r.pitchRotationSpeed * dt;
    m_roll += r.rollRotationSpeed * dt;
    // The scale moves by the old rate before the rate changes: scale 1, rate 2,
    // systemScaleDeltaDelta 4 and dt 0.5 give scale 2, then rate 4. The maximum is applied last,
    // so it wins over a larger minimum.
    m_scale += m_scaleRate * dt;
    m_scaleRate += r.systemScaleDeltaDelta * dt;
    m_scale = std::min(std::max(m_scale, r.systemScaleMin), r.systemScaleMax);

    placeChannel();

    if (m_currRadiusSpeed != 0) {
        if (r.radiusDrag > SmallestRadiusDrag) {
            // radiusDrag acts as a stopping time: with radiusSpeed 10, drag 2 and dt 0.5 the speed
            // drops by 2.5 per update. The sign test below works for shrinking radii too.
            m_currRadiusSpeed -= dt / r.radiusDrag * r.radiusSpeed;
            // The growth slows to a stop; it never turns back.
            if (m_currRadiusSpeed * r.radiusSpeed <= 0) {
                m_currRadiusSpeed = 0;
            }
        }
        m_currRadius += m_currRadiusSpeed * dt;
    }
    if (_shader) {
        _shader->updateLiveParams(_currentTime, has(NOTRELATIVETOPARENT) ? 1 : m_scale);
    }
    // Runs after the clock and the transform are current, since both the deadline and the ground
    // height depend on them.
    retireParticles();
    if (has(TEMPORALDISTIBUTION) || has(ADDEMITTERVELOCITY)) {
        // Stored last, so the next update's bursts still find the origin of this one.
        m_previousPos = globalOrigin();
    }
}

void FastEmitter::placeChannel()
{
    const auto& r = *_pIP;
    double s = m_scale;
    if (auto parent = this->parent(); parent && has2(DONOTINHERITPARENTSCALE)) {
        // The length of the parent's Y axis stands for its whole scale. A parent scale of 4 and
        // m_scale 2 give a local scale of 0.5, which leaves 2 in the world.
        const double parentScale = glm::length(scene::Vec3(parent->globalTransform()[1]));
        if (parentScale > 0) {
            s /= parentScale;
        }
    }
    const scene::Vec3 offset(r.offsetPosition_X, r.offsetPosition_Y, r.offsetPosition_Z);
    setLocalTransform(scene::composeTransform(s != 0 ? offset / s : offset, {m_yaw, m_pitch, m_roll}, scene::Vec3(s)));
}

double FastEmitter::birthTime(std::int64_t count) const
{
    return (*_vertices)[slotOffset(count) + BirthTimeFloat];
}

// With _maxParticles 100, count 205 falls in slot 5 and starts at float 380. _maxParticles must
// not be 0, so callers check it first.
std::size_t FastEmitter::slotOffset(std::int64_t count) const
{
    return static_cast<std::size_t>(count % _maxParticles) * FloatsPerParticle;
}

float* FastEmitter::slotAt(std::int64_t count)
{
    return _vertices->data() + slotOffset(count);
}

// Walks from the oldest particle and stops at the first one still alive. At time 10 with lifetime
// 3 the deadline is 7, so births at 6.5 and 7 retire and 7.2 stays.
void FastEmitter::retireParticles()
{
    if (_maxParticles <= 0 || !_vertices) {
        return;
    }
    const double deadline = _currentTime - _pIP->particleLifetime;
    // Particles that die-bursts give this very channel wait for the next update, so that a
    // channel that is its own target cannot feed itself for ever.
    const std::int64_t last = _emited;
    // With ground collision on, only hits cause die-bursts; particles that expire by age retire
    // silently.
    if (m_DieBurstChannels.empty() || has2(GROUNDCOLLISION)) {
        while (_started < last && birthTime(_started) <= deadline) {
            ++_started;
        }
        if (has2(GROUNDCOLLISION)) {
            collideWithGround(deadline, last);
        }
        return;
    }
    while (_started < last && birthTime(_started) <= deadline) {
        scene::Vec3 pos;
        scene::Vec3 vel;
        // Evaluated at the full lifetime, not at the actual age, so the burst point does not
        // depend on how late the update comes.
        getParticlePosition(*_vertices, slotOffset(_started), _pIP->particleLifetime, pos, vel);
        dieBurstAt(pos, vel);
        ++_started;
    }
}

void FastEmitter::collideWithGround(double deadline, std::int64_t last)
{
    double plane = _pIP->collisionYPlane;
    if (!has(NOTRELATIVETOPARENT)) {
        // Particles relative to the channel store heights in its space, so the plane moves there
        // too: plane 0 with the channel at height 5 becomes -5.
        plane -= localTransform()[3][1];
    }
    for (std::int64_t count = _started; count < last; ++count) {
        const std::size_t at = slotOffset(count);
        const double born = (*_vertices)[at + BirthTimeFloat];
        if (born <= deadline) {
            continue;
        }
        scene::Vec3 pos;
        scene::Vec3 vel;
        getParticlePosition(*_vertices, at, _currentTime - born, pos, vel);
        if (pos.y > plane) {
            continue;
        }
        // Backdating the birth makes the particle count as expired, so it cannot hit again. All
        // four vertices must agree. It keeps its slot until every older particle has retired.
        for (int vertex = 0; vertex < FastParticleData::VerticesPerParticle; ++vertex) {
            (*_vertices)[at + static_cast<std::size_t>(vertex) * FloatsPerVertex + BirthTimeFloat]
                = static_cast<float>(deadline);
        }
        if (!m_DieBurstChannels.empty()) {
            pos.y = plane;
            vel.y = -vel.y;
            dieBurstAt(pos, vel);
        }
    }
}

void FastEmitter::dieBurstAt(const scene::Vec3& pos, const scene::Vec3& vel)
{
    for (const auto& target : m_DieBurstChannels) {
        if (auto channel = target.lock()) {
            channel->burstParticles(pos, vel);
        }
    }
}

// Solves the motion in closed form. f is the share of the start velocity left and d the time it
// effectively acted, both polynomials in q; the velocity blends towards k0 as f falls. Up to
// velocityDelay the particle stays at its start. Once q reaches DRAG_E, d stops growing and only
// k0 moves the particle.
void FastEmitter::getParticlePosition(
    const std::vector<float>& v, std::size_t i0, double t, scene::Vec3& pos, scene::Vec3& vel) const
{
    const scene::Vec3 start(v[i0], v[i0 + 1], v[i0 + 2]);
    const scene::Vec3 velocity(v[i0 + VelocityFloat], v[i0 + VelocityFloat + 1], v[i0 + VelocityFloat + 2]);
    const scene::Vec3& terminal = _pIP->k0;
    const double moving = std::max(0.0, t - _pIP->velocityDelay);
    const double q = std::min(moving * _pIP->drag, DRAG_E);
    const double f = ((DRAG_C * q + DRAG_B) * q - 1) * q + 1;
    const double d = (((DRAG_COO4 * q + DRAG_BOO3) * q - 0.5) * q + 1) * q * m_oneOverDrag;
    pos = start + terminal * (moving - d) + velocity * d;
    vel = terminal + (velocity - terminal) * f;
}

void FastEmitter::draw(scene::Scene& scene)
{
    drawWith(&scene);
}

void FastEmitter::draw()
{
    drawWith(_context ? _context : scene());
}

// Capacity 10 with counts 3 and 7 gives first index 18 and 8 triangles. Counts 8 and 12 wrap round
// the ring (first 8, end 2), so all 20 triangles are drawn in one call.
FastEmitter::DrawRange FastEmitter::drawRange(std::int64_t started, std::int64_t emited, int capacity)
{
    if (capacity <= 0) {
        return {};
    }
    // The remainder keeps the dividend's sign: end is 0 while nothing was born.
    const auto first = static_cast<int>(started % capacity);
    const auto end = static_cast<int>((emited - 1) % capacity + 1);
    if (first < end) {
        return {first * ParticleIndices::PerQuad, (end - first) * TrianglesPerQuad};
    }
    return {0, capacity * TrianglesPerQuad};
}

void FastEmitter::drawWith(scene::Scene* scene)
{
    if (!_visible || _startTime < 0) {
        _drawDone = true;
        return;
    }
    if (!scene) {
        return;
    }
    if (scene->surfaceGeneration() != _uploadGeneration) {
        updateVertexAndIndexBufferForNewGeneration(*scene);
    }
    if (!_uploaded && !upload(scene)) {
        return;
    }
    // An empty channel is still drawn until one pass with a shader has set _drawDone.
    if (liveCount() == 0 && _drawDone) {
        return;
    }
    _drawDone = _shader != nullptr;
    if (_maxParticles <= 0 || !_vertices || !_surface->vertexBuffer()) {
        return;
    }
    if (!m_vertexBufferUploaded) {
        _surface->vertexBuffer()->upload(_vertices->data(), _vertices->size());
        m_vertexBufferUploaded = true;
    }
    const auto& camera = scene->camera();
    const scene::Mat4 toCamera = m_is3d ? camera.viewProjection() : camera.view();
    // Read right to left: channel space to world, then to camera. World-space particles skip the
    // first step.
    const scene::Mat4 special = has(NOTRELATIVETOPARENT) ? toCamera : toCamera * globalTransform();
    const auto range = drawRange(_started, _emited, _maxParticles);
    if (_surface->draw(*scene, range.firstIndex, range.triangles, special)) {
        ++_drawCalls;
    }
}

} // namespace quor::common
