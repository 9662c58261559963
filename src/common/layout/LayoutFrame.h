#pragma once

namespace quor::common {

/// The size a placer lays out in, in logical points. A side that is not given (or given as -1)
/// is the full logical screen's on its axis.
struct LayoutFrame {
    static constexpr double FULL_SIZE = -1;

    double width = 0;
    double height = 0;

    static LayoutFrame of(double width = FULL_SIZE, double height = FULL_SIZE);
};

} // namespace quor::common
