/*
 * Answers whether a table has a move left, by plain trial of the rules, as a second opinion to
 * compare a move search against. The constructor copies the piles, with each card's face at the
 * current move head, and anyMove() tests that copy: tableau ends and splits first, then the waste,
 * then the cards that turning the deck would bring up, and last the cards a foundation could come
 * down for. The copy doesn't follow later moves, so a changed game needs a new object. The game
 * must outlive it, because the player's pile ids are still asked from it.
 */
#pragma once

#include "solitaire/model/GameModel.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quor::solitaire::rulestest {

/// The deck is turned three cards at a time.
inline constexpr std::size_t CARDS_PER_TURN = 3;

// One card of the copy. In a Pile the back element is the top card, the one that can be played or
// covered.
struct Slot {
    std::string cardId;
    bool faceUp = false;
};
using Pile = std::vector<Slot>;

// The first two digits are the rank, so "052" gives 5 and "131" gives 13, a king.
inline int rank(const std::string& cardId)
{
    return std::stoi(cardId.substr(0, 2));
}

inline int suit(const std::string& cardId)
{
    return cardId[2] - '0';
}

// Odd suit digits are red and even ones black, so "131" is red and "122" is black.
inline bool isRed(const std::string& cardId)
{
    return suit(cardId) % 2 == 1;
}

/// The table read plainly from the game's index at the head, with the rules written out again:
/// nothing here comes from the rules or the search under test.
class BruteForce {
public:
    explicit BruteForce(GameModel& game) : _game(game)
    {
        for (const auto pile : GameTable::PILE_IDS) {
            const std::string pileId(pile);
            auto& slots = _piles[pileId];
            for (std::int32_t position = 0; position < game.getPileLength(pileId); ++position) {
                const auto& card = game.getCardModelAt(pileId, position);
                slots.push_back({card.id, card.getShowing(game.gameBlob().moveHead)});
            }
        }
        _hearts = game.gemActive() && game.getGem() == GameTable::GEM_HEARTS;
    }

    const Pile& pile(std::string_view pileId) { return _piles[std::string(pileId)]; }

    // An empty foundation takes a rank 1; otherwise the card must follow in suit. On top of 052
    // goes 062, but neither 061 nor 072.
    bool fitsFoundation(const std::string& cardId)
    {
        for (const auto pileId : GameTable::FOUNDATION_PILE_IDS) {
            const auto& slots = pile(pileId);
            if (slots.empty()
                    ? rank(cardId) == 1
                    : suit(slots.back().cardId) == suit(cardId) && rank(slots.back().cardId) + 1 == rank(cardId)) {
                return true;
            }
        }
        return false;
    }

    bool stacksOn(const std::string& cardId, const std::string& below)
    {
        return rank(cardId) + 1 == rank(below) && isRed(cardId) != isRed(below);
    }

    bool fitsTableau(const std::string& cardId)
    {
        for (const auto pileId : GameTable::TABLEAU_PILE_IDS) {
            const auto& slots = pile(pileId);
            // An empty pile takes a king, or any card while the hearts gem is active.
            if (slots.empty() ? rank(cardId) == GameTable::NUM_RANKS || _hearts
                              : stacksOn(cardId, slots.back().cardId)) {
                return true;
            }
        }
        return false;
    }

    /// Could a foundation's top card come down so that the card can follow it?
    bool pullsDown(const std::string& cardId)
    {
        for (const auto pileId : GameTable::FOUNDATION_PILE_IDS) {
            const auto& slots = pile(pileId);
            // The minimum of three cards means that a foundation's ace or two never comes down.
            // Example: with 061 on top and a black seven ending a tableau pile, the six can go on
            // the seven, and then a black five such as 052 can follow it.
            if (slots.size() >= 3 && stacksOn(cardId, slots.back().cardId) && fitsTableau(slots.back().cardId)) {
                return true;
            }
        }
        return false;
    }

    /// The cards that lie on top of the waste after each turn, going through the deck, then
    /// through the deck that a recycle of everything would give.
    std::vector<std::string> reachableDeckCards(bool singleCardFirst)
    {
        std::vector<std::string> deck;
        for (const auto& slot : pile(_game.getMyDeckPileId())) {
            deck.push_back(slot.cardId);
        }
        std::vector<std::string> waste;
        for (const auto& slot : pile(_game.getMyWastePileId())) {
            waste.push_back(slot.cardId);
        }
        std::vector<std::string> seen;
        const bool hadWaste = !waste.empty();
        turnThrough(deck, waste, singleCardFirst, seen);
        if (hadWaste || !waste.empty()) {
            // Reversing the waste puts its bottom card, the first one turned, at the back of the
            // deck, so it is turned first again. Cards already in the waste thus shift the groups
            // of three, and the second pass can bring up cards the first one missed.
            deck.assign(waste.rbegin(), waste.rend());
            waste.clear();
            turnThrough(deck, waste, singleCardFirst, seen);
        }
        return seen;
    }

    /// Any move of the kinds that the no-move search counts.
    bool anyMove(bool singleCardFirst)
    {
        std::vector<std::string> candidates;
        for (const auto pileId : GameTable::TABLEAU_PILE_IDS) {
            const auto& slots = pile(pileId);
            if (!slots.empty() && fitsFoundation(slots.back().cardId)) {
                return true;
            }
            if (splitFreesAFoundationCard(slots)) {
                return true;
            }
            const auto lowest = std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.faceUp; });
            // A king that already lies at the bottom of its pile gains nothing by moving to
            // another empty one, so it is neither tried nor kept as a candidate.
            if (lowest == slots.end() || (lowest == slots.begin() && rank(lowest->cardId) == GameTable::NUM_RANKS)) {
                continue;
            }
            candidates.push_back(lowest->cardId);
            if (fitsTableau(lowest->cardId)) {
                return true;
            }
        }
        const auto& waste = pile(_game.getMyWastePileId());
        if (!waste.empty()) {
            candidates.push_back(waste.back().cardId);
            if (fitsFoundation(waste.back().cardId) || fitsTableau(waste.back().cardId)) {
                return true;
            }
        }
        for (const auto& cardId : reachableDeckCards(singleCardFirst)) {
            if (fitsFoundation(cardId) || fitsTableau(cardId)) {
                return true;
            }
            candidates.push_back(cardId);
        }
        // A card with no direct move may still have one if a foundation card comes down for it, so
        // the candidates gathered above get this last check.
        return std::any_of(
            candidates.begin(), candidates.end(), [this](const auto& cardId) { return pullsDown(cardId); });
    }

private:
    static void turnThrough(std::vector<std::string>& deck, std::vector<std::string>& waste, bool singleCardFirst,
        std::vector<std::string>& seen)
    {
        // Example: the deck 011 021 031 041 is turned from the back. By threes, 041, 031 and 021
        // go over and 021 is seen, then 011 alone. With a single card first, 041 is seen, then 011
        // after the other three.
        std::size_t count = singleCardFirst ? 1 : CARDS_PER_TURN;
        while (!deck.empty()) {
            for (std::size_t turned = 0; turned < count && !deck.empty(); ++turned) {
                waste.push_back(deck.back());
                deck.pop_back();
            }
            seen.push_back(waste.back());
            count = CARDS_PER_TURN;
        }
    }

    bool splitFreesAFoundationCard(const Pile& slots)
    {
        for (std::size_t position = 0; position < slots.size(); ++position) {
            const auto& card = slots[position];
            if (!card.faceUp || !fitsTableau(card.cardId)) {
                continue;
            }
            const bool freesTheCardBelow
                = position > 0 && (!slots[position - 1].faceUp || fitsFoundation(slots[position - 1].cardId));
            // Moving a run counts if it gets somewhere: from the bottom it must empty the pile,
            // which is pointless for a king; from higher up it must uncover a hidden card or one
            // that fits a foundation. Example: in 052 041, with 042 topping a foundation and 054
            // ending another pile, the red four moves to 054 and frees 052.
            if (position == 0 ? rank(card.cardId) != GameTable::NUM_RANKS : freesTheCardBelow) {
                return true;
            }
        }
        return false;
    }

    GameModel& _game;
    std::map<std::string, Pile> _piles;
    bool _hearts = false;
};

} // namespace quor::solitaire::rulestest
