#pragma once

namespace quor::common {

/// The scale by which asset files choose their variants: 2 on Android whatever the screen, the
/// interface scale on every other system.
class DeviceScale {
public:
    static constexpr double DOUBLE = 2;
    static constexpr double ONE_AND_A_HALF = 1.5;

    static double get();
};

} // namespace quor::common
