#pragma once

#include <cstdint>

namespace quor::bench {

/// Counts the heap allocations made through operator new in this program (it replaces the global
/// operator new), so that a benchmark can show that a steady frame allocates nothing.
class AllocationCounter {
public:
    static std::uint64_t count();
};

} // namespace quor::bench
