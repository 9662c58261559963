#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <string>

namespace quor::solitaire {

/// A tutorial bubble of the file "tutorials"; the id is the bubble's kind ("default").
class TutorialDef : public common::KeyedDef {
public:
    /// String key of the bubble's text.
    std::string strId;
    /// Added to the bubble's position when it points at a target.
    std::int32_t x = 0;
    std::int32_t y = 0;

    QUOR_FIELDS(TutorialDef, (common::KeyedDef), (strId, x, y))
};

} // namespace quor::solitaire
