#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace quor::common {

/// Spare particle vertex arrays of the whole process, a stack for each length in floats. A
/// channel gives its array back when it is released and takes one of a suitable length when it
/// starts again, so that replaying or replacing effects does not allocate. One thread only.
class VertexArrayPool {
public:
    using Array = std::unique_ptr<std::vector<float>>;

    /// The array last given back with exactly this length, or null.
    static Array take(std::size_t lengthInFloats);
    /// Empty or null arrays are dropped.
    static void give(Array array);
    /// How many arrays of this length wait.
    static std::size_t count(std::size_t lengthInFloats);
    /// Frees every spare array (memory pressure, or a fresh start in tools and tests).
    static void clear();
};

} // namespace quor::common
