#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <limits>
#include <string>

namespace quor::solitaire {

/// A coin pack of the file "coinpurchases"; its id is the store's product id. The coin store lists
/// packs in file order, and the quest popup offers the first that is large enough.
class CoinPurchaseDef : public common::KeyedDef {
public:
    /// In US dollars.
    double price = std::numeric_limits<double>::quiet_NaN();
    std::int32_t amount = 0;
    /// The saving shown on a pack on sale, such as "10%".
    std::string save;
    std::string icon;
    /// Shown as it stands, not a string key.
    std::string label;
    bool instore = true;

    bool isInStore() const { return instore; }
    bool isOnSale() const { return !save.empty(); }

    QUOR_FIELDS(CoinPurchaseDef, (common::KeyedDef), (price, amount, save, icon, label, instore))
};

} // namespace quor::solitaire
