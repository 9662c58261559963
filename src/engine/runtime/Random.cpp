/*
 * Draws all its numbers from one shared Mersenne Twister, so seed() fixes what both uniform() and
 * below() give next.
 */
#include "engine/runtime/Random.h"

#include <random>

namespace quor {

namespace {
std::mt19937_64& engine()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

double Random::uniform()
{
    constexpr int mantissaBits = 53;
    constexpr double scale = 1.0 / static_cast<double>(std::uint64_t{1} << mantissaBits);
    // The largest 53-bit value gives 1 - 2^-53, which a double holds exactly, so 1.0 cannot come
    // out.
    return static_cast<double>(engine()() >> (64 - mantissaBits)) * scale;
}

std::uint32_t Random::below(std::uint32_t bound)
{
    if (bound <= 1) {
        return 0;
    }
    std::uniform_int_distribution<std::uint32_t> pick(0, bound - 1);
    return pick(engine());
}

void Random::seed(std::uint64_t seed)
{
    engine().seed(seed);
}

} // namespace quor
