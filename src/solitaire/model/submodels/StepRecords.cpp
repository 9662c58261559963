/*
 * Converts the step records to and from their positional tuples. Each fromTuple checks the shape
 * and every item before building anything, so a record is either complete or absent. The item
 * order in a toTuple must match the indexes its fromTuple reads, or stored records would not read
 * back.
 */
#include "solitaire/model/submodels/StepRecords.h"

#include "solitaire/model/submodels/BlobFieldTraits.h"
#include "solitaire/model/submodels/GameTable.h"

namespace quor::solitaire {

namespace {
constexpr std::size_t TRIPLE = 3;
constexpr std::size_t QUADRUPLE = 4;

// Zero is a valid move id. The integer test comes first, so the conversion only sees integers.
bool isMoveId(const serial::Value& value)
{
    return BlobValues::isInt(value) && value.toInt32() >= 0;
}

bool isCard(const serial::Value& value)
{
    return value.isString() && GameTable::isCardId(value.asString());
}
} // namespace

std::optional<GameAnimationModel> GameAnimationModel::fromTuple(const serial::Value& tuple)
{
    const auto* items = BlobValues::tuple(tuple, TRIPLE);
    // The null test must stay first, since the later tests dereference items.
    if (!items || !isMoveId((*items)[0]) || !isCard((*items)[1]) || !BlobValues::isInt((*items)[2])) {
        return std::nullopt;
    }
    return GameAnimationModel{(*items)[0].toInt32(), (*items)[1].asString(), (*items)[2].toInt32()};
}

serial::Value GameAnimationModel::toTuple() const
{
    return serial::Value::array({moveId, cardId, amount});
}

std::optional<GameAchievementModel> GameAchievementModel::fromTuple(const serial::Value& tuple)
{
    const auto* items = BlobValues::tuple(tuple, QUADRUPLE);
    if (!items || !isMoveId((*items)[0]) || !BlobValues::isInt((*items)[1]) || !BlobValues::isInt((*items)[2])
        || !isCard((*items)[3])) {
        return std::nullopt;
    }
    return GameAchievementModel{
        (*items)[0].toInt32(), (*items)[1].toInt32(), (*items)[2].toInt32(), (*items)[3].asString()};
}

serial::Value GameAchievementModel::toTuple() const
{
    return serial::Value::array({moveId, deck, piece, cardId});
}

std::int32_t GameModelCashOut::total() const
{
    // Multiplying as doubles avoids signed integer overflow, which is undefined in C++; the wrap
    // comes afterwards. For example, 2000000000 times 2 gives 4000000000, which wraps to
    // -294967296.
    return serial::toInt32(static_cast<double>(amount) * multiplier);
}

std::optional<GameModelCashOut> GameModelCashOut::fromTuple(const serial::Value& tuple)
{
    const auto* items = BlobValues::tuple(tuple, TRIPLE);
    if (!items || !isMoveId((*items)[0]) || !BlobValues::isInt((*items)[1]) || !BlobValues::isInt((*items)[2])) {
        return std::nullopt;
    }
    return GameModelCashOut{(*items)[0].toInt32(), (*items)[1].toInt32(), (*items)[2].toInt32()};
}

serial::Value GameModelCashOut::toTuple() const
{
    return serial::Value::array({moveId, amount, multiplier});
}

std::optional<GameModelCreepyCountdown> GameModelCreepyCountdown::fromTuple(const serial::Value& tuple)
{
    const auto* items = BlobValues::tuple(tuple, TRIPLE);
    // Besides being an integer, the last item must be 0 or 1, so a tuple such as [5, 2, 2] is
    // refused. The count in the middle has no range check.
    if (!items || !isMoveId((*items)[0]) || !BlobValues::isInt((*items)[1]) || !BlobValues::isInt((*items)[2])
        || !GameTable::isPlayerIndex((*items)[2].toInt32())) {
        return std::nullopt;
    }
    return GameModelCreepyCountdown{(*items)[0].toInt32(), (*items)[1].toInt32(), (*items)[2].toInt32()};
}

serial::Value GameModelCreepyCountdown::toTuple() const
{
    return serial::Value::array({moveId, num, playerIndex});
}

} // namespace quor::solitaire
