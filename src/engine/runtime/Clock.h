#pragma once

#include <cstdint>

namespace quor {

/// The runtime's clocks. Real by default; a test or the robot makes them manual and moves them.
class Clock {
public:
    /// Milliseconds since the process started, never going back.
    static double nowMs();
    /// Milliseconds since 1970, as the device's wall clock says.
    static std::int64_t wallMs();

    /// Stops both clocks where they stand; from now on only advance() moves them.
    static void setManual(bool manual);
    static bool isManual();
    static void advance(double ms);
    static void setWallMs(std::int64_t ms);
};

} // namespace quor
