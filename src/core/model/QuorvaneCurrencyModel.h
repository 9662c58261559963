#pragma once

#include "core/model/ModelParser.h"

#include <cstdint>

namespace quor::core {

/// The score of each kind of card move, as the server's configuration sets it.
class QuorvaneCurrencyModel : public ModelParser {
public:
    std::int32_t SCORE_FOUNDATION_TO_TABLEAU = -2;
    std::int32_t SCORE_KING_TO_EMPTY = 1;
    /// Turning a tableau card face up; the card table scores no move with it.
    std::int32_t SCORE_TABLEAU_FLIP = 1;
    std::int32_t SCORE_TABLEAU_TO_FOUNDATION = 1;
    std::int32_t SCORE_WASTE_TO_FOUNDATION = 2;
    std::int32_t SCORE_WASTE_TO_TABLEAU = 1;

    QUOR_FIELDS(QuorvaneCurrencyModel, (),
        (SCORE_FOUNDATION_TO_TABLEAU, SCORE_KING_TO_EMPTY, SCORE_TABLEAU_FLIP, SCORE_TABLEAU_TO_FOUNDATION,
            SCORE_WASTE_TO_FOUNDATION, SCORE_WASTE_TO_TABLEAU))
};

} // namespace quor::core
