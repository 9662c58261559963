#pragma once

#include <cstdint>

namespace quor {

/// The one uniform random source of the game. Seeded from the device unless a test seeds it.
class Random {
public:
    /// A number in [0, 1).
    static double uniform();
    /// An integer in [0, bound), bound > 0.
    static std::uint32_t below(std::uint32_t bound);
    static void seed(std::uint64_t seed);
};

} // namespace quor
