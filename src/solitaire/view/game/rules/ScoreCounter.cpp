/*
 * Each kind of move picks its configured amount and hands it to score, which writes the points and
 * the animation into the game and then closes the step.
 */
#include "solitaire/view/game/rules/ScoreCounter.h"

#include "core/model/QuorvaneCurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/model/submodels/BlobFieldTraits.h"

namespace quor::solitaire {

const core::QuorvaneCurrencyModel& ScoreCounter::amounts()
{
    const auto& version = SolitaireModel::version();
    if (version) {
        if (const auto currency = version->currency()) {
            return *currency;
        }
    }
    // Used when there is no version or it has no currency model; being static, it outlives the
    // returned reference.
    static const core::QuorvaneCurrencyModel defaults;
    return defaults;
}

void ScoreCounter::scoreTableauToFountain(const std::string& cardId)
{
    score(cardId, amounts().SCORE_TABLEAU_TO_FOUNDATION);
}

void ScoreCounter::scoreWasteToFountain(const std::string& cardId)
{
    score(cardId, amounts().SCORE_WASTE_TO_FOUNDATION);
}

void ScoreCounter::scoreKingToEmpty(const std::string& cardId)
{
    score(cardId, amounts().SCORE_KING_TO_EMPTY);
}

void ScoreCounter::scoreWasteToTableau(const std::string& cardId)
{
    score(cardId, amounts().SCORE_WASTE_TO_TABLEAU);
}

void ScoreCounter::scoreFoundationToTableau(const std::string& cardId)
{
    score(cardId, amounts().SCORE_FOUNDATION_TO_TABLEAU);
}

void ScoreCounter::score(const std::string& cardId, std::int32_t amount)
{
    // Stored before the zero check, so a move worth nothing also replaces the previous amount. A
    // move worth -5 is recorded and animated like one worth 5, but only the latter raises
    // multiplierForTurn, and by one whatever its size.
    lastScoreAmount = amount;
    if (amount == 0) {
        return;
    }
    _game.scoreIndividual(amount);
    _game.addAnimation(cardId, amount);
    // The animation is a record kind of its own, so it closes its own step.
    _game.historyIncriment();
    if (amount > 0) {
        auto& counter = _game.gameBlob().multiplierForTurn;
        counter = BlobValues::add(counter, 1);
    }
}

} // namespace quor::solitaire
