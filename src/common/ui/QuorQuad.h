#pragma once

#include "engine/display/Quad.h"

#include <cstdint>

namespace quor::common {

/// A plain white rectangle that layout records can name as a skinnable kind; the record's width
/// and height then size it. It has no record of its own.
class QuorQuad : public display::Quad {
public:
    static constexpr double DEFAULT_SIDE = 10;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;

    QuorQuad() : Quad(DEFAULT_SIDE, DEFAULT_SIDE, WHITE) { }
};

} // namespace quor::common
