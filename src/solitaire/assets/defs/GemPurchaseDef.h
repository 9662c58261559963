#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <limits>
#include <string>

namespace quor::solitaire {

/// A gem pack of the file "gempurchases": gems and lives it always gives, plus a random part of
/// as many single draws as the whole part of the sum of the weights, each draw a kind chosen by
/// its weight.
class GemPurchaseDef : public common::KeyedDef {
public:
    static constexpr double UNSET_WEIGHT = std::numeric_limits<double>::quiet_NaN();

    bool sale = false;
    /// No price, no multiplier mark, cannot be pressed.
    bool locked = false;
    /// In coins.
    std::int32_t price = 0;
    std::string mult;
    std::string icon;
    /// A string key.
    std::string label;
    std::int32_t clubs = 0;
    std::int32_t diamonds = 0;
    std::int32_t hearts = 0;
    std::int32_t spades = 0;
    std::int32_t lives = 0;
    double clubs_random = UNSET_WEIGHT;
    double diamonds_random = UNSET_WEIGHT;
    double hearts_random = UNSET_WEIGHT;
    double spades_random = UNSET_WEIGHT;
    double lives_random = UNSET_WEIGHT;
    /// While the store shows the pack free once: its real price. No file carries it.
    std::int32_t oneTimeFree = 0;

    /// Unset weights become 0; the store calls it before buying.
    void fixupData();
    /// The number of random draws: the whole part of the sum of the weights, unset ones as 0.
    std::int32_t randomDraws() const;

    QUOR_FIELDS(GemPurchaseDef, (common::KeyedDef),
        (sale, locked, price, mult, icon, label, clubs, diamonds, hearts, spades, lives, clubs_random, diamonds_random,
            hearts_random, spades_random, lives_random, oneTimeFree))
    static void describeFields(serial::FieldTableBuilder<GemPurchaseDef>& fields) { fields.transient("oneTimeFree"); }
};

} // namespace quor::solitaire
