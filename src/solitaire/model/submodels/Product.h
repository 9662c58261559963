#pragma once

#include "core/model/ModelParser.h"

#include <cstdint>
#include <string>

namespace quor::solitaire {

class CoinPurchaseDef;

/// A coin pack as the store sells it.
class Product : public core::ModelParser {
public:
    std::string id;
    /// Coins granted.
    std::int32_t amount = 0;
    std::string title;
    std::string description;
    /// In dollars.
    double price = 0;
    std::string priceLocale;
    std::string formattedPrice;

    QUOR_FIELDS(Product, (), (id, amount, title, description, price, priceLocale, formattedPrice))

    std::int32_t coins() const { return amount; }

    /// A product the store did not list: titled after its id, priced as "0.99$".
    static Product builtIn(std::string id, std::int32_t amount, std::string description, double price);
    static Product fromCoinPack(const CoinPurchaseDef& pack);
};

} // namespace quor::solitaire
