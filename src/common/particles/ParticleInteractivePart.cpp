/*
 * Turns the stored fields of a channel record into values a channel can run on, and reports
 * whether those values are usable. Data arrives through the field table, then initialize() settles
 * the pool flags, terminal velocity, spin decay and animation timing, overwriting some stored
 * fields on the way. The check computes the terminal velocity itself, so it does not need k0 to be
 * derived first.
 */
#include "common/particles/ParticleInteractivePart.h"

#include "engine/serial/Errors.h"

#include <cmath>

namespace quor::common {

namespace {

/// Lifetimes above this make a pooled channel pointless: it is switched off instead.
constexpr double MaxPooledLifetime = 20;
/// Spin-decay times below this count as "no decay".
constexpr double MinRotDragTime = 0.000001;
constexpr double NoRotDragTime = 1000000;
constexpr double FirstFrameMiddle = 0.5;

bool whole(double value)
{
    return std::floor(value) == value;
}

} // namespace

void ParticleInteractivePart::initialize()
{
    applyPoolRules();

    k0 = terminalVelocity();

    if (rotDragTime < MinRotDragTime) {
        rotDragTime = NoRotDragTime;
    }
    // The angle turned by age t is spin * t * (1 - deceleration * t), so the spin reaches 0 at t =
    // 0.5 / deceleration, which is rotDragTime. A decay time of 2 gives 0.25.
    rotationDeceleration = 0.5 / rotDragTime;

    deriveAnimation();
}

scene::Vec3 ParticleInteractivePart::terminalVelocity() const
{
    const double oneOver = oneOverDrag();
    return {wind_X + accel_X * oneOver, wind_Y + accel_Y * oneOver, wind_Z + accel_Z * oneOver};
}

void ParticleInteractivePart::applyPoolRules()
{
    if (systemPool <= 1) {
        flags2 |= ANIMATION_AUTOREMOVE;
        return;
    }
    flags |= NOTRELATIVETOPARENT;
    flags &= ~DONTREINITNEWPARTICLE;
    flags2 &= ~ANIMATION_AUTOREMOVE;
    // A lifetime of exactly 20 stays pooled. Above it, the auto-remove flag cleared just before is
    // set again.
    if (particleLifetime > MaxPooledLifetime) {
        systemPool = 0;
        flags2 |= ANIMATION_AUTOREMOVE;
    }
}

void ParticleInteractivePart::deriveAnimation()
{
    const double a = std::abs(animSpeedU);
    const double b = std::abs(animSpeedV);
    double frequency = b;
    // The slower axis sets the period and an axis at 0 is left out: speeds 2 and -0.5 give 0.5, a
    // period of 2 seconds. With both at 0, the floor below keeps the reciprocal finite.
    if (a != 0 && b != 0) {
        frequency = std::min(a, b);
    } else if (animSpeedU != 0) {
        frequency = a;
    }
    frequency = std::max(frequency, MIN_ANIMSPEED);
    uvanimOOPeriod = frequency;
    uvanimPeriod = 1 / frequency;

    if (nbFramesU == 0) {
        nbFramesU = 1;
    }
    if (nbFramesV == 0) {
        nbFramesV = 1;
    }

    // h is in frames, the middle of the first frame; s is its time within one period.
    const double h = startFrame == 0 ? FirstFrameMiddle : startFrame - FirstFrameMiddle;
    // With a period of 2 seconds, a 4 by 2 grid and startFrame 3, h is 2.5 and s is 2 / 8 * 2.5 =
    // 0.625 seconds. startFrame 0 and 1 both give h = 0.5, which counts as no chosen frame below.
    const double s = uvanimPeriod / (nbFramesU * nbFramesV) * h;
    const bool randomFirst = (flags2 & RANDOMFIRSTFRAME) != 0;
    if (randomFirst) {
        uvStartFrame = 0;
        randomFirstFrameMultiplier = h > 1 ? s : uvanimPeriod;
    } else {
        randomFirstFrameMultiplier = 0;
        uvStartFrame = h > 1 ? s : 0;
    }

    // The speeds are raised only after the period was taken from them as they were.
    if (randomFirst || h > 1) {
        if (std::abs(animSpeedU) < MIN_ANIMSPEED * nbFramesU) {
            animSpeedU = MIN_ANIMSPEED * nbFramesU;
        }
        if (std::abs(animSpeedV) < MIN_ANIMSPEED) {
            animSpeedV = MIN_ANIMSPEED;
        }
    }

    hasUVAnimation = (flags2 & SMOOTHUVANIMATION) != 0 || nbFramesU != 1 || nbFramesV != 1 || randomAnimSpeedRange != 0;
}

std::string ParticleInteractivePart::problem() const
{
    // This comes first because NaN makes each "< 0" test below false and would slip through them.
    for (const auto& field : fieldTable().fields()) {
        if (field.type == serial::FieldType::Double && !std::isfinite(field.get(*this).toNumber())) {
            return field.name + " is not a finite number";
        }
    }
    if (maxParticles < 0) {
        return "maxParticles is negative";
    }
    if (systemPool < 0) {
        return "systemPool is negative";
    }
    if (particleLifetime < 0) {
        return "particleLifetime is negative";
    }
    // A negative count passes while the range can lift it to 0 or more: -2 with range 3 is
    // accepted, -4 is not.
    if (burstParticleCount + std::abs(burstParticleCountRange) < 0) {
        return "burstParticleCount is negative beyond its range";
    }
    if (timeScale < 0) {
        return "timeScale is negative";
    }
    for (const auto& [name, frames] : {std::pair{"nbFramesU", nbFramesU}, std::pair{"nbFramesV", nbFramesV}}) {
        if (frames < 0 || frames > MaxFramesPerSide || !whole(frames)) {
            return std::string(name) + " is not a whole number from 0 to 1024";
        }
    }
    const auto terminal = terminalVelocity();
    if (!std::isfinite(terminal.x) || !std::isfinite(terminal.y) || !std::isfinite(terminal.z)) {
        return "drag is too small for a finite terminal velocity";
    }
    return {};
}

void ParticleInteractivePart::assignFromJson(const serial::Value& channelObject)
{
    if (!channelObject.isObject()) {
        throw serial::FieldError("a channel is not an object: " + channelObject.toText());
    }
    fieldTable().fill(*this, channelObject.asObject());
}

} // namespace quor::common
