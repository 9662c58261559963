/*
 * Decides how many particles a burst brings and writes their start values into the ring of vertex
 * slots. updateBurst() makes timed bursts and burstParticles() bursts at a given point; both cap
 * the count at the free slots and pass it to addBurst(), which fills one slot per birth. Position
 * and velocity are computed before the rest, because orientation is derived from velocity. A phase
 * p from 0 to 1 runs through each burst for the even distributions. Births change the CPU array
 * alone; clearing m_vertexBufferUploaded marks the GPU copy as out of date.
 */
#include "common/particles/FastEmitter.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/ui/ClickSound.h"
#include "engine/audio/Sound.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quor::common {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// A looping sound is given this finite number of plays.
constexpr int LoopedPlays = 2048;
constexpr double SmallestOrientingSpeed = 0.01;
constexpr double SmallestLatticeArea = 1e-12;
constexpr double SmallestTimeStep = 0.00001;
constexpr std::uint32_t RandomBitsBound = 0x7FFFFFFF;
// This and the next constant are float offsets within one vertex; the other corners lie whole
// multiples of FloatsPerVertex further on.
constexpr int MaxSizeFloat = 13;
constexpr int BirthTimeFloat = 10;
/// The slot's animation never stops: the largest value its vertex float can hold.
constexpr double NeverStops = std::numeric_limits<float>::max();

double rnd()
{
    return Random::uniform();
}

/// y less y cut toward zero.
double frac(double y)
{
    return y - std::trunc(y);
}

// Takes off one turn at most, enough for sums up to 2: 1.25 becomes 0.25, while exactly 1 stays 1.
double wrapPhase(double phase)
{
    return phase > 1 ? phase - 1 : phase;
}

} // namespace

double FastEmitter::getBurstPeriod() const
{
    double period = _pIP->burstPeriod;
    if (has(RANDOMBURSTTIME)) {
        // With a period of 2, a range of 0.5 and a draw of 0.25, the wait is 2 x 0.75 = 1.5.
        period *= _pIP->burstPeriodRange + rnd();
    }
    return period;
}

void FastEmitter::updateBurst()
{
    if (!_pIP) {
        return;
    }
    const double period = getBurstPeriod();
    // The fraction is carried to the next burst, so low rates still give births: at 0.4 per burst
    // the sums are 0.4, 0.8 and 1.2, and the third burst yields one particle and keeps 0.2. A sum
    // that is not finite yields none and clears the carry.
    const double c = _pIP->burstParticleCount + rnd() * _pIP->burstParticleCountRange + _burstParticleCountRemainder;
    const double whole = std::isfinite(c) ? std::trunc(c) : 0;
    _burstParticleCountRemainder = std::isfinite(c) ? c - whole : 0;
    // Particles cut for want of free slots are not carried over.
    const double count = std::min(whole, static_cast<double>(_maxParticles - liveCount()));
    // Added, not assigned, so what was left from the last wait counts; it advances even when no
    // particle fits.
    _timeToNextBurst += period;
    if (count > 0) {
        addBurst(static_cast<int>(count), _currentTime);
    }
}

void FastEmitter::burstParticles(const scene::Vec3& pos, const scene::Vec3& vel)
{
    if (!_pIP) {
        return;
    }
    // The fraction is dropped here, not carried as in updateBurst(): 2.9 gives 2.
    const double c = std::trunc(_pIP->burstParticleCount + rnd() * _pIP->burstParticleCountRange);
    const double count = std::min(c, static_cast<double>(_maxParticles - liveCount()));
    // Written as a negation so that a NaN count returns too.
    if (!(count > 0)) {
        return;
    }
    if (!_vertices) {
        initVertexBuffer();
    }
    // Each birth adds these two in computeDispersionPositionAndVelocity(). They are zeroed after
    // the burst, or the next timed burst would start at this point as well.
    _particleOffset = pos;
    _particleVelAdd = vel * _pIP->useEmitterVelocity;
    addBurst(static_cast<int>(count), _currentTime);
    _particleOffset = scene::Vec3(0.0);
    _particleVelAdd = scene::Vec3(0.0);
}

void FastEmitter::initializeBurstOnChannelDie()
{
    auto parent = this->parent();
    if (!parent) {
        return;
    }
    m_DieBurstChannels.clear();
    // A channel without a name has no die-burst targets, and a record naming no channel is none.
    if (!name) {
        return;
    }
    // Targets are direct children of the same parent, this channel included if its own record
    // names it. They are held weakly, so a removed sibling is not kept alive.
    for (const auto& child : parent->children()) {
        auto channel = std::dynamic_pointer_cast<FastEmitter>(child);
        if (channel && channel->_pIP && channel->_pIP->burstOnChannelDie == name) {
            m_DieBurstChannels.push_back(channel);
        }
    }
}

void FastEmitter::playBurstSound()
{
    if (!_sound || !ClickSound::soundOn()) {
        return;
    }
    // Without SOUND_ONBURST a held sound channel blocks further plays; with it, each burst plays
    // again.
    if (_soundChannel && !has2(SOUND_ONBURST)) {
        return;
    }
    PlayOptions options;
    options.plays = has2(SOUND_LOOP) ? LoopedPlays : 1;
    auto channel = _sound->play(options);
    if (channel) {
        _soundChannel = std::move(channel);
    }
}

void FastEmitter::addBurst(int nbParticles, double t0)
{
    if (nbParticles < 1 || !_vertices || _maxParticles <= 0) {
        return;
    }
    // Emitter velocity is distance over _lastDt, so without an elapsed step the burst is dropped.
    if (has(ADDEMITTERVELOCITY) && _lastDt == 0) {
        return;
    }
    // The ring cannot hold more than its free slots without overwriting live particles.
    const int n = std::min(nbParticles, _maxParticles - liveCount());
    if (n < 1) {
        return;
    }
    playBurstSound();
    // This burst starts from the stored phase, and the stored one then moves on for the next. Four
    // births from 0.9 get 0.9, 0.15, 0.4 and 0.65.
    double p = _lastDispersion;
    const double dp = 1.0 / n;
    _lastDispersion = wrapPhase(_lastDispersion + m_OODispersionInc);
    _lastDispersion = wrapPhase(_lastDispersion + m_OODispersionIncRange * rnd());

    scene::Mat4 fromClip(1.0);
    if (has(ORIENTPARTICLETODIRECTION)) {
        // World-space births carry global velocities: their on-screen direction is found from
        // global space, or a turned channel would turn them sideways.
        auto* scene = cameraScene();
        const scene::Mat4 space = has(NOTRELATIVETOPARENT) ? scene::Mat4(1.0) : globalTransform();
        // The inverse takes the clip axes back to the space the births are written in; without a
        // scene the camera is left out.
        fromClip = glm::inverse(scene ? scene->camera().viewProjection() * space : space);
    }
    for (int i = 0; i < n; ++i) {
        // With capacity 100, 250 born and 170 retired, 80 are live: a request for 50 is cut to 20,
        // which take slots 50 to 69.
        float* slot = slotAt(_emited);
        // A non-zero maximum size marks a slot filled before. It keeps its old values and gets a
        // new birth time, the same in each of its vertices.
        if (has(DONTREINITNEWPARTICLE) && slot[MaxSizeFloat] != 0) {
            for (int vertex = 0; vertex < FastParticleData::VerticesPerParticle; ++vertex) {
                slot[vertex * FloatsPerVertex + BirthTimeFloat] = static_cast<float>(t0);
            }
        } else {
            newStartValues(p, dp, t0, fromClip);
            _particle.writeSlot(slot, _pIP->hasUVAnimation);
        }
        ++_emited;
        p = wrapPhase(p + dp);
    }
    m_vertexBufferUploaded = false;
}

void FastEmitter::newStartValues(double p, double dp, double t0, const scene::Mat4& fromClip)
{
    const auto& r = *_pIP;
    auto& d = _particle;
    d.time0 = t0;
    computeDispersionPositionAndVelocity(d, p, dp);
    d.randomValueIn01Range = rnd();
    d.animSpeedScale = r.randomAnimSpeedBase + rnd() * r.randomAnimSpeedRange + 1;
    if (has(STOPTEXTUREANIMONLASTFRAME)) {
        // Stops in the middle of the last frame, clear of the wrap to the first: 16 frames over a
        // period of 2 at scale 1 stop at 2 x 15.5 / 16 = 1.9375.
        const double frames = r.nbFramesU * r.nbFramesV;
        d.maxUvAnimTime = (r.uvanimPeriod / d.animSpeedScale) * (frames - 0.5) / frames;
    } else {
        d.maxUvAnimTime = NeverStops;
    }
    if (has(ORIENTPARTICLETODIRECTION)) {
        orientToDirection(fromClip);
    } else {
        d.angle0 = r.initialAngle;
        if (has(RANDOMROTATION)) {
            // With a limit the angle varies around initialAngle; without one it is drawn from a
            // full turn and initialAngle is not used.
            d.angle0 = has(USEANGLELIMIT) ? r.initialAngle + (2 * rnd() - 1) * r.angleLimit : rnd() * TwoPi;
        }
        d.angleDelta = r.rotSpeed;
        if (has(RANDOMROTATIONDELTA)) {
            const double spin = rnd();
            // For rotSpeed 2 and a draw of 0.25, one direction gives 0.5 and both directions give
            // -1.
            d.angleDelta = r.rotSpeed * (has(ROTATIONINONEDIR) ? spin : 2 * spin - 1);
        }
    }
    // Kept for orientToDirection(), which reuses them for a particle too slow to have a direction.
    _lastAngle = d.angle0;
    _lastSpin = d.angleDelta;

    d.maxSize = r.maxSize + r.maxSizeRange * rnd();
    d.sizeDelta = r.sizeDelta + r.sizeDeltaRange * rnd();
    d.size0 = r.initialSize;
    if (has(EVENDISTRIBUTION)) {
        // Needs maxSize drawn first: from 1 to 5 at p 0.25 the size is 2.
        d.size0 += (d.maxSize - r.initialSize) * p;
    } else if (has(RANDOMINITIALSIZE)) {
        d.size0 += r.initialSizeRange * rnd();
    }
    if (has(NOTRELATIVETOPARENT)) {
        d.size0 *= m_scale;
    }
    d.alphaDelta = r.alphaDelta;
    if (has(RANDOMIZEDELTAALPHA)) {
        d.alphaDelta += r.alphaDelta * r.randomAlphaRange * (2 * rnd() - 1);
    }
}

void FastEmitter::orientToDirection(const scene::Mat4& fromClip)
{
    auto& d = _particle;
    const scene::Vec3 velocity(d.velocity0_x, d.velocity0_y, d.velocity0_z);
    const double speed = glm::length(velocity);
    if (!(speed > SmallestOrientingSpeed)) {
        d.angle0 = _lastAngle;
        d.angleDelta = _lastSpin;
        return;
    }
    const scene::Vec3 u = velocity / speed;
    // a and b measure the heading against the clip x and y axes. A heading along y leaves
    // initialAngle unchanged; one along x turns it by minus a quarter turn.
    const double a = glm::dot(u, scene::Vec3(fromClip[0]));
    const double b = glm::dot(u, scene::Vec3(fromClip[1]));
    d.angle0 = _pIP->initialAngle - std::atan2(a, b);
    // No draw is made here: the spin follows a, so headings to opposite sides turn opposite ways.
    d.angleDelta = has(RANDOMROTATIONDELTA) ? _pIP->rotSpeed * a : _pIP->rotSpeed;
}

void FastEmitter::computeDispersionPositionAndVelocity(FastParticleData& particleData, double p, double dP)
{
    const auto& r = *_pIP;
    // Only the five low bits are used, by the box volume: two choose an axis and three choose
    // signs.
    const std::uint32_t bits = Random::below(RandomBitsBound);
    const double speed = has(RANDOMINITVELOCITY) ? r.minVelocity + r.diffVelocity * rnd() : r.minVelocity;
    double radius = m_currRadius;
    if (has(RANDOMINITPOS)) {
        // The square root spreads births evenly over a disc's area instead of crowding the centre:
        // a draw of 0.25 gives 0.5.
        const double f = has(SQRTRADIALDISTRIBUTION) ? std::sqrt(rnd()) : rnd();
        radius = m_currRadius + r.diffRadius * f;
    } else if (has(EVENDISTRIBUTION)) {
        radius = m_currRadius + r.diffRadius * p;
    }
    double arc = has(EVENARCDISTRIBUTION) ? r.arcAngle * p : rnd() * r.arcAngle;
    double elevation = r.minDispersionAngle;
    if (has(RANDOMINITDIRECTION)) {
        elevation = r.minDispersionAngle + r.diffDispersionAngle * rnd();
    } else if (has(EVENDISPERSIONDISTRIBUTION)) {
        elevation = r.minDispersionAngle + r.diffDispersionAngle * p;
    }
    if (has(EVENANGULARDISTRIBUTION)) {
        const double w = r.arcAngle;
        const double h = std::sin(r.minDispersionAngle + r.diffDispersionAngle) - std::sin(r.minDispersionAngle);
        const double area = std::abs(dP * w * h);
        arc = 0;
        elevation = 0;
        // Spreads the burst as a lattice over the patch, stepping the sine of the elevation
        // because equal steps of it cover equal areas of a sphere. With w 4, h 1 and dP 0.01, k is
        // 5; p 0.27 gives arc 0.35 x 4 = 1.4 and a sine 0.4 above the lowest. A patch of almost no
        // area would make k blow up, so both angles stay 0.
        if (area > SmallestLatticeArea) {
            const double k = 1 / std::sqrt(area);
            arc = frac(p * h * k) * w;
            // Rounding can push the sine just past 1, where asin gives NaN; hence the clamp.
            elevation = std::asin(std::clamp(std::sin(r.minDispersionAngle) + frac(p * w * k) * h, -1.0, 1.0));
        }
    }
    // Elevation is measured from the xz plane, and arc within it from x towards z.
    const scene::Vec3 direction(
        std::cos(elevation) * std::cos(arc), std::sin(elevation), std::cos(elevation) * std::sin(arc));
    scene::Vec3 position = radius * direction;
    scene::Vec3 velocity = speed * direction;

    if (has(VOLUMETRICDISTRIBUTION)) {
        scene::Vec3 volume(0.0);
        // The empty core as a fraction of the volume, such as 1 / 4 = 0.25; -1 turns it off.
        const double hollowCore
            = r.systemSize_Y != 0 && r.systemSize_Y > r.diffRadius ? r.diffRadius / r.systemSize_Y : -1;
        if (has(SPHERICALDISTRIBUTION)) {
            // A uniform height with a uniform angle covers the sphere's surface evenly. A zero
            // systemSize_Y gives a circle in the xz plane instead.
            const double yc = 1 - 2 * rnd();
            const double ring = std::sqrt(1 - yc * yc);
            const double a = rnd() * TwoPi;
            const bool sphere = r.systemSize_Y != 0;
            volume = sphere ? scene::Vec3(ring * std::cos(a), yc, ring * std::sin(a))
                            : scene::Vec3(std::cos(a), 0, std::sin(a));
            if (has(FULLSPHEREDISTRIBUTION)) {
                // The cube root fills a ball evenly, the square root a disc.
                double u = sphere ? std::cbrt(rnd()) : std::sqrt(rnd());
                if (has(HOLLOWVOLUMETRICDISTRIBUTION) && hollowCore >= 0 && u < hollowCore) {
                    // A draw of 0.1 with a core of 0.25 moves out to 0.25 + 0.75 x 0.1 = 0.325.
                    u = hollowCore + (1 - hollowCore) * u;
                }
                volume *= u;
            }
            if (!has(RANDOMINITDIRECTION)) {
                // Particles fly outwards, and in a filled volume those nearer the centre are
                // slower.
                velocity = speed * volume;
            }
        } else {
            // Braces: the three draws are made in order.
            volume = scene::Vec3{rnd(), rnd(), rnd()};
            if (has(HOLLOWVOLUMETRICDISTRIBUTION) && hollowCore >= 0 && volume.x < hollowCore && volume.y < hollowCore
                && volume.z < hollowCore) {
                // Moving one axis out is enough to leave the core. It happens before the signs are
                // applied, since the comparisons expect values of 0 or more.
                double& pushed = (bits & 1u) != 0 ? volume.y : (bits & 2u) != 0 ? volume.x : volume.z;
                pushed = hollowCore + (1 - hollowCore) * pushed;
            }
            volume.x = (bits & 4u) != 0 ? volume.x : -volume.x;
            volume.y = (bits & 8u) != 0 ? volume.y : -volume.y;
            volume.z = (bits & 16u) != 0 ? volume.z : -volume.z;
            if (has(EVENDISTRIBUTION)) {
                volume.y = 2 * p - 1;
            }
        }
        position += scene::Vec3(r.systemSize_X, r.systemSize_Y, r.systemSize_Z) * volume;
    }
    if (has(NOTRELATIVETOPARENT)) {
        const scene::Mat4 global = globalTransform();
        // The 1 lets the channel's translation act on the position; the 0 keeps it out of the
        // velocity.
        position = scene::Vec3(global * scene::Vec4(position, 1));
        velocity = scene::Vec3(global * scene::Vec4(velocity, 0));
    }
    position += _particleOffset;
    velocity += _particleVelAdd;
    if ((has(TEMPORALDISTIBUTION) || has(ADDEMITTERVELOCITY)) && _lastDt > SmallestTimeStep) {
        const scene::Vec3 moved = globalOrigin() - m_previousPos;
        if (has(TEMPORALDISTIBUTION)) {
            // Scatters births along the path of the last step, so a fast emitter leaves a trail
            // and not clusters.
            position -= moved * rnd();
        }
        if (has(ADDEMITTERVELOCITY)) {
            // A move of 2 over a _lastDt of 0.5 with factor 0.5 adds a velocity of 2.
            velocity += moved * r.useEmitterVelocity / _lastDt;
        }
    }
    particleData.pos0_x = position.x;
    particleData.pos0_y = position.y;
    particleData.pos0_z = position.z;
    particleData.velocity0_x = velocity.x;
    particleData.velocity0_y = velocity.y;
    particleData.velocity0_z = velocity.z;
}

} // namespace quor::common
