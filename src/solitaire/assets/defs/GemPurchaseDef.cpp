#include "solitaire/assets/defs/GemPurchaseDef.h"

#include <array>
#include <cmath>

namespace quor::solitaire {

namespace {

/// Far more gems than any pack gives: a damaged file cannot ask for endless draws.
constexpr double MAX_DRAWS = 10000;

double weightOrZero(double weight)
{
    return std::isnan(weight) ? 0 : weight;
}

} // namespace

void GemPurchaseDef::fixupData()
{
    for (double* weight : {&clubs_random, &diamonds_random, &hearts_random, &spades_random, &lives_random}) {
        *weight = weightOrZero(*weight);
    }
}

std::int32_t GemPurchaseDef::randomDraws() const
{
    const std::array weights{clubs_random, diamonds_random, hearts_random, spades_random, lives_random};
    double sum = 0;
    for (double weight : weights) {
        sum += weightOrZero(weight);
    }
    if (!(sum > 0)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::floor(std::min(sum, MAX_DRAWS)));
}

} // namespace quor::solitaire
