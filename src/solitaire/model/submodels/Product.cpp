/*
 * Builds store products from plain values or from a coin pack, whose label becomes the
 * description.
 */
#include "solitaire/model/submodels/Product.h"

#include "solitaire/assets/defs/CoinPurchaseDef.h"

namespace quor::solitaire {

Product Product::builtIn(std::string id, std::int32_t amount, std::string description, double price)
{
    Product product;
    // The title must be built before the id is moved from on the next line.
    product.title = "title " + id;
    product.id = std::move(id);
    product.amount = amount;
    product.description = std::move(description);
    product.price = price;
    product.formattedPrice = serial::numberToText(price) + "$";
    // Both price texts are the same here, such as "0.99$" for 0.99.
    product.priceLocale = product.formattedPrice;
    return product;
}

Product Product::fromCoinPack(const CoinPurchaseDef& pack)
{
    return builtIn(pack.id, pack.amount, pack.label, pack.price);
}

} // namespace quor::solitaire
