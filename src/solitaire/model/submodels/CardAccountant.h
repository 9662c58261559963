#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::solitaire {

/// Which card lies where at the head of a game's history, and which cards each step touched.
/// Taking a card out cuts its pile at that card, so move a run top card first; whoever writes
/// placements in another order passes no validation and calls validate() once at the end.
/// Broken invariants throw std::logic_error with the texts "bad pile length" and "bad map".
class CardAccountant {
public:
    struct Place {
        std::string pileId;
        std::int32_t position = 0;
        bool operator==(const Place&) const = default;
    };

    /// Throws for a pile that never held a card, and for an empty position.
    const std::string& getCard(const std::string& pileId, std::int32_t position) const;
    /// 0 for a pile that never held a card.
    std::int32_t getPileLength(const std::string& pileId) const;
    void moveCard(const std::string& cardId, std::int32_t moveId, const std::string& pileId, std::int32_t position,
        bool doValidate = true);
    void validate() const;
    /// Lists the card under the move id, once.
    void setCardAsMoved(const std::string& cardId, std::int32_t moveId);
    bool hasMoves(std::int32_t moveId) const;
    /// The cards touched at the move id in the order first touched; null when none.
    const std::vector<std::string>* getMoves(std::int32_t moveId) const;
    /// The pile lengths again from the positions that hold cards, then validate().
    void fixLengths();

    /// Where the card lies, or null.
    const Place* placeOf(const std::string& cardId) const;
    /// The move ids that touched any card, in order.
    const std::map<std::int32_t, std::vector<std::string>>& moveIndex() const { return _moveIndex; }

private:
    bool holds(const Place& place, const std::string& cardId) const;

    std::unordered_map<std::string, std::map<std::int32_t, std::string>> _piles;
    std::unordered_map<std::string, Place> _places;
    std::map<std::int32_t, std::vector<std::string>> _moveIndex;
    std::unordered_map<std::string, std::int32_t> _lengths;
    bool _errorChecking = true;
};

} // namespace quor::solitaire
