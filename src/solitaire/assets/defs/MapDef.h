#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <limits>

namespace quor::solitaire {

/// The map slot of one piece, file "map"; the id is the deck and the piece counted from 1
/// ("1_1"). File order is the path along which the players' markers move.
class MapDef : public common::KeyedDef {
public:
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    /// Where the deck's thumbnail is drawn from the slot; read on a deck's first piece only.
    double thumbx = 0;
    double thumby = 0;
    /// The map screen's own state; no file carries these.
    std::int32_t index = 0;
    std::int32_t nbrPeoples = 0;
    std::int32_t generationId = 0;

    QUOR_FIELDS(MapDef, (common::KeyedDef), (x, y, thumbx, thumby, index, nbrPeoples, generationId))
    static void describeFields(serial::FieldTableBuilder<MapDef>& fields)
    {
        fields.transient("index").transient("nbrPeoples").transient("generationId");
    }
};

} // namespace quor::solitaire
