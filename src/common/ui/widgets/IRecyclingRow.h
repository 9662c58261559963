#pragma once

#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"

#include <cstdint>

namespace quor::common {

/// A row of a recycling list (GenericCircularGroup): a control made without arguments that shows
/// whichever list item it is given. The list moves and reuses rows; a row keeps no item of its own.
class IRecyclingRow {
public:
    virtual ~IRecyclingRow() = default;

    /// Shows the item, which sits at that index of the list.
    virtual void update(const serial::Value& item, std::int32_t index) = 0;
    /// Sent when the row is tapped; null for a row that takes no taps.
    virtual Signal<>* releaseSignal() { return nullptr; }
};

} // namespace quor::common
