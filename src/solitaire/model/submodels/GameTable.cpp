/*
 * Tells whether a text names a known pile or card, and builds and reads card ids. Pile tests
 * search fixed lists, while a card id is worked out from its digits: two for the rank, then one
 * for the suit.
 */
#include "solitaire/model/submodels/GameTable.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
constexpr std::size_t CARD_ID_LENGTH = 3;
constexpr std::size_t SUIT_POSITION = 2;
constexpr std::int32_t TENS = 10;

template <std::size_t N> bool listed(const std::array<std::string_view, N>& ids, std::string_view id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool GameTable::isTableauPile(std::string_view pileId)
{
    return listed(TABLEAU_PILE_IDS, pileId);
}

bool GameTable::isFoundationPile(std::string_view pileId)
{
    return listed(FOUNDATION_PILE_IDS, pileId);
}

bool GameTable::isWastePile(std::string_view pileId)
{
    return listed(WASTE_PILE_IDS, pileId);
}

bool GameTable::isDeckPile(std::string_view pileId)
{
    return listed(DECK_PILE_IDS, pileId);
}

bool GameTable::isPileId(std::string_view pileId)
{
    return listed(PILE_IDS, pileId);
}

bool GameTable::isCardId(std::string_view cardId)
{
    // Length and digits come first, because the arithmetic below indexes three characters and
    // subtracts '0' from each.
    if (cardId.size() != CARD_ID_LENGTH || !std::all_of(cardId.begin(), cardId.end(), isDigit)) {
        return false;
    }
    // For "073" this gives 0 * 10 + 7 = 7, with suit 3.
    const std::int32_t rank = (cardId[0] - '0') * TENS + (cardId[1] - '0');
    const std::int32_t suit = cardId[SUIT_POSITION] - '0';
    return rank >= 1 && rank <= NUM_RANKS && suit >= 1 && suit <= NUM_SUITS;
}

// Ranks below ten get a leading zero: rank 7 and suit 3 make "073". The rank must be 0 to 99 and
// the suit 0 to 9 to yield digits.
std::string GameTable::getCardId(std::int32_t rank, std::int32_t suit)
{
    std::string id;
    id += static_cast<char>('0' + rank / TENS);
    id += static_cast<char>('0' + rank % TENS);
    id += static_cast<char>('0' + suit);
    return id;
}

std::int32_t GameTable::getSuit(std::string_view cardId)
{
    // Returns 0 when no suit can be read, a number isCardId() never accepts as a suit. Only the
    // third character is looked at.
    if (cardId.size() <= SUIT_POSITION || !isDigit(cardId[SUIT_POSITION])) {
        return 0;
    }
    return cardId[SUIT_POSITION] - '0';
}

} // namespace quor::solitaire
