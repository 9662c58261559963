#pragma once

#include <limits>

namespace quor::common {

/// The birth of one particle, assembled by its channel before it goes into the four vertices of
/// the particle's slot. One per channel, reused for every birth. Position and velocity start as
/// not-a-number so that a birth that forgets one shows at once.
///
/// A slot is 4 vertices of 19 floats: 0-2 start position, 3-4 the vertex's corner (written when
/// the slot is made, never here), 5 start angle, 6 spin, 7-9 start velocity, 10 birth time,
/// 11 start size, 12 size change, 13 largest size (0 marks a slot that never held a particle),
/// 14 alpha change, 15 random number, 16 animation speed scale, 17 animation stop age, 18 unused.
struct FastParticleData {
    static constexpr int FloatsPerVertex = 19;
    static constexpr int VerticesPerParticle = 4;
    static constexpr int FloatsPerParticle = FloatsPerVertex * VerticesPerParticle;

    static constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

    double pos0_x = NotANumber;
    double pos0_y = NotANumber;
    double pos0_z = NotANumber;
    double animSpeedScale = 0;
    double maxUvAnimTime = 0;
    double velocity0_x = NotANumber;
    double velocity0_y = NotANumber;
    double velocity0_z = NotANumber;
    double alphaDelta = 0;
    double angle0 = 0;
    double angleDelta = 0;
    double time0 = 0;
    double maxSize = 0;
    double sizeDelta = 0;
    double size0 = 0;
    double randomValueIn01Range = 0;

    /// Writes the birth into the four vertices of the slot that starts at slot: floats 0-2 and
    /// 5-14, and 15-17 when the channel animates its texture. Floats 3, 4 and 18 are left alone.
    /// Values beyond the range of a float are written as the largest float of their sign.
    void writeSlot(float* slot, bool uvAnimation) const;
};

} // namespace quor::common
