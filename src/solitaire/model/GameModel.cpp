/*
 * Sets up a game, deals its cards at random and takes in received records. The accountant, the
 * record and the cards are tied together: cards are created against the accountant, stored in the
 * record and then looked up by id or by pile position. A deal writes every card at step 0, and
 * dealEnd() then moves the head on and marks the game as running. Seat-dependent answers go
 * through myPlayerIndex(), which asks the match record each time.
 */
#include "solitaire/model/GameModel.h"

#include "core/logging/Log.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/serial/DateText.h"
#include "engine/serial/Json.h"

#include <stdexcept>

namespace quor::solitaire {

namespace {
constexpr std::int32_t SOLO_STOCK = 21;
constexpr std::int32_t DUEL_STOCK = 9;
constexpr std::int32_t WASTE_DEAL = 3;

std::string presentDateText()
{
    return serial::dateToText(static_cast<double>(Clock::wallMs()));
}
} // namespace

// _accountant is declared before _blob, so it exists when _blob is constructed with a reference to
// it and is destroyed after it. Keep that member order.
GameModel::GameModel(const serial::Value& data, std::shared_ptr<MatchModel> matchModel)
    : _accountant(std::make_unique<CardAccountant>()), _blob(*_accountant), _matchModel(std::move(matchModel))
{
    // The other methods dereference the match model without a check, so a null one is replaced
    // before anything can use it.
    if (!_matchModel) {
        _matchModel = MatchModel::create();
    }
    _blob.fill(data);
}

CardModel& GameModel::getCardModelAt(const std::string& pileId, std::int32_t position) const
{
    return card(_accountant->getCard(pileId, position));
}

// Throws rather than giving null, so callers use the reference unchecked. The card stays
// changeable even though the method is const.
CardModel& GameModel::card(const std::string& cardId) const
{
    auto* held = _blob.getCardModels().find(cardId);
    if (!held) {
        throw std::out_of_range("the game holds no card " + cardId);
    }
    return *held;
}

bool GameModel::isCompleted() const
{
    for (const auto pileId : FOUNDATION_PILE_IDS) {
        if (getPileLength(std::string(pileId)) != NUM_RANKS) {
            return false;
        }
    }
    return true;
}

// The fallback keeps the result usable as an index into the two-element arrays of the record.
std::int32_t GameModel::myPlayerIndex() const
{
    const auto seat = _matchModel->getMyPlayerIndex();
    return isPlayerIndex(seat) ? seat : 0;
}

void GameModel::swapPlayerIndex()
{
    _matchModel->swapMyPlayerIndex();
}

// Compares my seat with the seat that would own the P0 pile. In seat 1, forMe gives 1 == 0, hence
// P1, and the opponent's call gives 1 == 1, hence P0.
std::string GameModel::getDeckPileIdFor(bool forMe) const
{
    return myPlayerIndex() == (forMe ? 0 : 1) ? PILE_DECK_P0 : PILE_DECK_P1;
}

std::string GameModel::getWastePileIdFor(bool forMe) const
{
    return myPlayerIndex() == (forMe ? 0 : 1) ? PILE_WASTE_P0 : PILE_WASTE_P1;
}

// The pool is not cleared first. A full deal draws it empty, and ids left over from a partial one
// would appear twice after another call.
std::vector<std::string>& GameModel::initializeCardIds()
{
    for (std::int32_t rank = 1; rank <= NUM_RANKS; ++rank) {
        for (std::int32_t suit = 1; suit <= NUM_SUITS; ++suit) {
            _cardIds.push_back(getCardId(rank, suit));
        }
    }
    return _cardIds;
}

void GameModel::deal()
{
    initializeCardIds();
    for (std::int32_t pile = 0; pile < static_cast<std::int32_t>(TABLEAU_PILE_IDS.size()); ++pile) {
        dealPile(std::string(TABLEAU_PILE_IDS[pile]), pile + 1);
    }
    // With seven tableau piles taking 28 cards, either branch must hand out the other 24: 2 × 9 +
    // 2 × 3 in a duel, 21 + 3 solo.
    if (isMultiPlayer()) {
        dealPile(PILE_DECK_P0, DUEL_STOCK);
        dealPile(PILE_DECK_P1, DUEL_STOCK);
        dealPile(PILE_WASTE_P0, WASTE_DEAL);
        dealPile(PILE_WASTE_P1, WASTE_DEAL);
    } else {
        dealPile(PILE_DECK_P0, SOLO_STOCK);
        dealPile(PILE_WASTE_P0, WASTE_DEAL);
    }
    dealEnd();
}

void GameModel::dealPile(const std::string& pileId, std::int32_t count)
{
    for (std::int32_t position = 0; position < count && !_cardIds.empty(); ++position) {
        // Scales the random number to an index: 0.5 with 52 ids left gives 26. The clamp on the
        // next line covers a draw of exactly 1.0, where 52 becomes 51, and the loop's empty check
        // keeps size() - 1 from wrapping around.
        const auto drawn = static_cast<std::size_t>(Random::uniform() * static_cast<double>(_cardIds.size()));
        const auto at = _cardIds.begin() + static_cast<std::ptrdiff_t>(std::min(drawn, _cardIds.size() - 1));
        auto cardModel = std::make_shared<CardModel>(*_accountant);
        // The id must be copied before the erase, which invalidates the iterator.
        cardModel->id = *at;
        _cardIds.erase(at);
        const bool showing = isWastePile(pileId) || (!isDeckPile(pileId) && position == count - 1);
        cardModel->moveCard(0, pileId, position, showing);
        _blob.getCardModels().pushCardModel(std::move(cardModel));
    }
}

void GameModel::dealEnd()
{
    // The opening turn goes to the seat of the player who deals.
    _blob.playeruparray.front()[1] = myPlayerIndex();
    _blob.status = STATUS_IN_PROGRESS;
    _blob.startTime = presentDateText();
    _blob.lastUpdated = _blob.startTime;
    // Leaves step 0 to the deal, so that later moves are written at a step of their own and undo
    // can tell them apart.
    historyIncriment();
    core::Log::analytic("model-game", "deal", _blob.gametype);
}

void GameModel::setStartTime()
{
    _blob.startTime = presentDateText();
}

// Text is decoded before the record is touched. The local time replaces any received update time,
// and it is stamped before the signal so that listeners see it.
void GameModel::parse(const serial::Value& data)
{
    _blob.parse(data.isString() ? serial::Json::parse(data.asString()) : data);
    touchLastUpdatedTime();
    onChange.dispatch(*this);
}

void GameModel::touchLastUpdatedTime()
{
    _blob.lastUpdated = presentDateText();
}

} // namespace quor::solitaire
