#pragma once

#include "core/model/ModelParser.h"
#include "solitaire/model/submodels/CardAccountant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quor::solitaire {

/// One placement of a card: [move id, pile id, position, face up] on the wire.
struct CardPlacement {
    std::int32_t moveId = 0;
    std::string pileId;
    std::int32_t position = 0;
    bool showing = false;
    bool operator==(const CardPlacement&) const = default;
};
using CardPlacements = std::vector<CardPlacement>;
using MoveIds = std::vector<std::int32_t>;

} // namespace quor::solitaire

namespace quor::serial {

template <> struct FieldTraits<solitaire::CardPlacements> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::CardPlacements& field);
    static void set(solitaire::CardPlacements& field, const Value& value);
};

template <> struct FieldTraits<solitaire::MoveIds> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::MoveIds& field);
    static void set(solitaire::MoveIds& field, const Value& value);
};

} // namespace quor::serial

namespace quor::solitaire {

/// One card with its placement history, in the order written; move ids never decrease along
/// it, and of several placements at one move id the latest counts. Each new entry is entered
/// into the game's pile index as it arrives, so the index always answers for the head.
class CardModel : public core::ModelParser {
public:
    std::string id;
    CardPlacements moves;
    MoveIds bumps;
    QUOR_FIELDS(CardModel, (), (id, moves, bumps))

    /// The index belongs to the game, which outlives its cards.
    explicit CardModel(CardAccountant& accountant) : _accountant(&accountant) { }

    /// Takes the received lists (a shorter one than held is ignored: a card's history only grows)
    /// and enters what is new: the last new placement places the card, without validation, and
    /// earlier ones and new re-layout marks list it under their move ids.
    void parse(const serial::Value& data) override;

    void moveCard(
        std::int32_t moveId, const std::string& pileId, std::int32_t position, bool showing, bool doValidate = true);
    /// A re-layout mark: the card is listed as touched at the move id without being placed anew.
    void bumpCard(std::int32_t moveId);

    /// The latest placement at or before the move id; logs an error and answers for the first
    /// placement (or an empty pile) when there is none.
    std::string getPileId(std::int32_t moveId) const;
    std::int32_t getOrder(std::int32_t moveId) const;
    bool getShowing(std::int32_t moveId) const;

private:
    const CardPlacement* history(std::int32_t moveId) const;
    void enterNew();

    CardAccountant* _accountant;
    std::size_t _movesEntered = 0;
    std::size_t _bumpsEntered = 0;
};

} // namespace quor::solitaire
