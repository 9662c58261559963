#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace quor::testing {

/// Colours 0xRRGGBBAA compared channel by channel, within a tolerance for rounding on the GPU.
inline ::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff);
        const int e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace quor::testing
