#pragma once

#include "engine/serial/Value.h"

namespace quor::common {

/// What an AMF3 read leaves behind once its records are built. Decoded objects may refer to
/// themselves, and such a graph would keep itself alive; records copy what they keep, so the
/// graph is emptied instead.
class DecodedGraph {
public:
    /// Empties every compound value reachable from the root, each once.
    static void release(const serial::Value& root);
};

} // namespace quor::common
