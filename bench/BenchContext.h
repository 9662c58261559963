#pragma once

#include <string>

namespace quor::bench {

/// The offscreen GL ES 3.0 window the benchmarks draw into, made once for the process.
class BenchContext {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 1136;

    /// The reason when no context can be made, else empty.
    static std::string open();
};

} // namespace quor::bench
