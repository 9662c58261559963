/*
 * Packs one particle's birth values into the floats of its four vertices, narrowing each double on
 * the way.
 */
#include "common/particles/FastParticleData.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

namespace {

constexpr float LargestFloat = std::numeric_limits<float>::max();

/// A double out of a float's range has no float to become; "never" (the largest real) is one.
float toFloat(double value)
{
    if (std::isnan(value)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // Clamping comes first because converting a double beyond float's range is undefined; 1e300
    // becomes about 3.4e38.
    return static_cast<float>(std::clamp(value, -static_cast<double>(LargestFloat), static_cast<double>(LargestFloat)));
}

} // namespace

void FastParticleData::writeSlot(float* slot, bool uvAnimation) const
{
    // The order here is the slot layout: time0 is element 5, lands at float 5 + 5 = 10, and is
    // read back there as the birth time.
    const float birth[]
        = {toFloat(angle0), toFloat(angleDelta), toFloat(velocity0_x), toFloat(velocity0_y), toFloat(velocity0_z),
            toFloat(time0), toFloat(size0), toFloat(sizeDelta), toFloat(maxSize), toFloat(alphaDelta)};
    const float position[] = {toFloat(pos0_x), toFloat(pos0_y), toFloat(pos0_z)};
    const float animation[] = {toFloat(randomValueIn01Range), toFloat(animSpeedScale), toFloat(maxUvAnimTime)};
    constexpr int BirthAt = 5;
    constexpr int AnimationAt = 15;
    for (int vertex = 0; vertex < VerticesPerParticle; ++vertex) {
        float* at = slot + vertex * FloatsPerVertex;
        std::copy(std::begin(position), std::end(position), at);
        std::copy(std::begin(birth), std::end(birth), at + BirthAt);
        // Without animation, floats 15-17 keep whatever the slot held before.
        if (uvAnimation) {
            std::copy(std::begin(animation), std::end(animation), at + AnimationAt);
        }
    }
}

} // namespace quor::common
