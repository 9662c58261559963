#pragma once

#include "common/particles/ParticleFlags.h"
#include "engine/scene/Math3D.h"
#include "engine/serial/Fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::common {

// A field table lists at most 52 fields of one class, so the record's stored fields are declared
// in three layers; the table of the record holds them all, base layer first, in their stored order.

/// The record's first stored fields: assets and timing, alpha and size.
class ParticleTimingFields : public serial::Reflected {
public:
    std::optional<std::string> textureUrl;
    std::optional<std::string> textureMaskUrl;
    std::optional<std::string> soundUrl;
    std::int32_t maxParticles = 32;
    double systemStartTime = 0;
    double systemEndBurstTime = 9999999;
    double systemEndTime = 9999999;
    std::optional<std::string> burstOnChannelDie;
    double particleLifetime = 2;
    double timeScale = 1;
    double burstPeriod = -1;
    double burstPeriodRange = 0;
    double burstParticleCount = 1;
    double burstParticleCountRange = 0;
    std::int32_t systemPool = 1;

    double alphaIn0 = 1;
    double alphaInRate = 0;
    double rGBA0_Alpha = 1;
    double alphaDelta = 0;
    double rGBAMin_Alpha = 0;
    double rGBAMax_Alpha = 1;
    double randomAlphaRange = 0;
    double initialSize = 1;
    double initialSizeRange = 0;
    double sizeDelta = 0;
    double sizeDeltaRange = 0;
    double size_deltaDelta = 0;
    double maxSize = 1;
    double maxSizeRange = 0;
    double scaleU = 1;
    double scaleV = 1;

    QUOR_FIELDS(ParticleTimingFields, (),
        (textureUrl, textureMaskUrl, soundUrl, maxParticles, systemStartTime, systemEndBurstTime, systemEndTime,
            burstOnChannelDie, particleLifetime, timeScale, burstPeriod, burstPeriodRange, burstParticleCount,
            burstParticleCountRange, systemPool, alphaIn0, alphaInRate, rGBA0_Alpha, alphaDelta, rGBAMin_Alpha,
            rGBAMax_Alpha, randomAlphaRange, initialSize, initialSizeRange, sizeDelta, sizeDeltaRange, size_deltaDelta,
            maxSize, maxSizeRange, scaleU, scaleV))
};

/// The record's middle stored fields: emission volume, placement, orientation, scale and shape.
class ParticlePlacementFields : public ParticleTimingFields {
public:
    double systemSize_X = 0;
    double systemSize_Y = 0;
    double systemSize_Z = 0;
    double offsetPosition_X = 0;
    double offsetPosition_Y = 0;
    double offsetPosition_Z = 0;
    double collisionYPlane = -10000;
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
    double yawRotationSpeed = 0;
    double pitchRotationSpeed = 0;
    double rollRotationSpeed = 0;
    std::int32_t rotationAxis = 0;
    std::int32_t rotationAxis2 = 0;
    double particle3dYaw = 0;
    double particle3dPitch = 0;
    double particle3dRoll = 0;
    double yaw3d = 0;
    double yawBillboard3d = 0;
    double systemScale = 1;
    double systemScaleDelta = 0;
    double systemScaleDeltaDelta = 0;
    double systemScaleMin = 1;
    double systemScaleMax = 10000;

    double minDispersionAngle = 0;
    double diffDispersionAngle = 0;
    double minRadius = 0;
    double diffRadius = 0;
    double radiusSpeed = 0;
    double radiusDrag = 0;
    double arcAngle = 0;
    double dispersionInc = 0;
    double dispersionIncRange = 0;

    QUOR_FIELDS(ParticlePlacementFields, (ParticleTimingFields),
        (systemSize_X, systemSize_Y, systemSize_Z, offsetPosition_X, offsetPosition_Y, offsetPosition_Z,
            collisionYPlane, yaw, pitch, roll, yawRotationSpeed, pitchRotationSpeed, rollRotationSpeed, rotationAxis,
            rotationAxis2, particle3dYaw, particle3dPitch, particle3dRoll, yaw3d, yawBillboard3d, systemScale,
            systemScaleDelta, systemScaleDeltaDelta, systemScaleMin, systemScaleMax, minDispersionAngle,
            diffDispersionAngle, minRadius, diffRadius, radiusSpeed, radiusDrag, arcAngle, dispersionInc,
            dispersionIncRange))
};

/// The parameter record of one emitter channel: how it emits, moves, colours, sizes, rotates,
/// textures and sounds its particles. A loader fills the stored fields (assignFromJson, or the
/// field table from AMF3), then initialize() derives the run-time fields. Records built from JSON
/// are shared by every channel of the same effect and channel name, so a write reaches them all.
/// Channels refuse a record whose problem() is not empty.
class ParticleInteractivePart : public ParticlePlacementFields, public ParticleFlags {
public:
    /// The slowest texture animation, in periods per second.
    static constexpr double MIN_ANIMSPEED = 0.000001;
    /// Sanity limits of what a record may ask for.
    static constexpr double MaxFramesPerSide = 1024;

    double initialAngle = 0;
    double angleLimit = 0;
    double rotSpeed = 0;
    double rotDragTime = 0;
    double minVelocity = 0;
    double diffVelocity = 0;
    double useEmitterVelocity = 0;
    double velocityDelay = 0;
    double drag = 0.005;
    double accel_X = 0;
    double accel_Y = 0;
    double accel_Z = 0;
    double wind_X = 0;
    double wind_Y = 0;
    double wind_Z = 0;

    double rGB0_r = 1;
    double rGB0_g = 1;
    double rGB0_b = 1;
    double rGB_delta_r = 0;
    double rGB_delta_g = 0;
    double rGB_delta_b = 0;
    double rGB_base_r = 0;
    double rGB_base_g = 0;
    double rGB_base_b = 0;
    double rGB_range_r = 0;
    double rGB_range_g = 0;
    double rGB_range_b = 0;
    double rGBmin_r = 0;
    double rGBmin_g = 0;
    double rGBmin_b = 0;
    double rGBmax_r = 1;
    double rGBmax_g = 1;
    double rGBmax_b = 1;
    double animSpeedU = 1;
    double animSpeedV = 1;
    double nbFramesU = 1;
    double nbFramesV = 1;
    double offsetU = 0;
    double offsetV = 0;
    double startFrame = 0;
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    std::uint32_t iUVMirroring = 0;
    double randomAnimSpeedBase = 1;
    double randomAnimSpeedRange = 0;

    QUOR_FIELDS(ParticleInteractivePart, (ParticlePlacementFields),
        (initialAngle, angleLimit, rotSpeed, rotDragTime, minVelocity, diffVelocity, useEmitterVelocity, velocityDelay,
            drag, accel_X, accel_Y, accel_Z, wind_X, wind_Y, wind_Z, rGB0_r, rGB0_g, rGB0_b, rGB_delta_r, rGB_delta_g,
            rGB_delta_b, rGB_base_r, rGB_base_g, rGB_base_b, rGB_range_r, rGB_range_g, rGB_range_b, rGBmin_r, rGBmin_g,
            rGBmin_b, rGBmax_r, rGBmax_g, rGBmax_b, animSpeedU, animSpeedV, nbFramesU, nbFramesV, offsetU, offsetV,
            startFrame, flags, flags2, iUVMirroring, randomAnimSpeedBase, randomAnimSpeedRange))

    // Derived by initialize(); no file carries them.

    /// Terminal velocity: wind + acceleration / drag.
    scene::Vec3 k0{0.0};
    double rotationDeceleration = 0;
    double uvanimOOPeriod = 1;
    double uvanimPeriod = 1;
    double randomFirstFrameMultiplier = 0;
    /// The fixed first-frame time offset. Not `startFrame`, which is the stored frame number it
    /// comes from.
    double uvStartFrame = 0;
    bool hasUVAnimation = false;
    /// Change stamps that channels compare with their own copies; nothing in the game changes them.
    std::int32_t generationInitId = 0;
    std::int32_t generationRestartId = 0;

    /// Derives the fields above and normalises the pool, spin-decay and frame-grid fields. Running
    /// it again gives the same record. A drag of 0 is taken with a reciprocal of 1, as channels
    /// take it, so such particles move at wind + acceleration from their start.
    void initialize();

    /// The reciprocal of drag, or 1 when drag is 0 (what channels and the program use).
    double oneOverDrag() const { return drag != 0 ? 1 / drag : 1; }

    /// Empty when every value is usable; otherwise a message that names the first value that is
    /// not (not finite, or one that would make the channel's capacity or frame grid meaningless).
    /// Sizes so large that the capacity arithmetic overflows are the channel's to clamp.
    std::string problem() const;

    /// Assigns the fields named by the keys of a channel object of an effect file, converted to
    /// their types (ints cut toward zero and wrapped, words modulo 2^32, null is 0 or no text);
    /// absent keys keep their values and unknown keys are ignored. Throws serial::FieldError when
    /// the value is not an object.
    void assignFromJson(const serial::Value& channelObject);

private:
    scene::Vec3 terminalVelocity() const;
    void applyPoolRules();
    void deriveAnimation();
};

} // namespace quor::common
