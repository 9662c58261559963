/*
 * Keeps the uses of gems in one list, with a count and a set of gem ids per player derived from
 * it. turnOnGem() and parse() both append a use and then call count(); an append without that call
 * would let canPlayerUseGem() grant too many. Whether a gem is on is read from the last use alone,
 * so the order of the list matters.
 */
#include "solitaire/model/submodels/GameGemsModel.h"

#include "engine/serial/Errors.h"
#include "solitaire/model/submodels/BlobFieldTraits.h"
#include "solitaire/model/submodels/GameTable.h"

#include <stdexcept>

namespace quor::solitaire {

namespace {
constexpr std::size_t GEM_TUPLE = 4;
constexpr std::size_t START_ENTRY = 2;
constexpr std::size_t END_ENTRY = 3;

bool isGemId(std::int32_t gemId)
{
    return gemId >= GameTable::GEM_DIAMONDS && gemId <= GameTable::GEM_LIVES;
}

bool sameUse(const GemUse& a, const GemUse& b)
{
    // The end is left out on purpose: it is what differs when a use held open arrives closed.
    return a.gemId == b.gemId && a.playerIndex == b.playerIndex && a.start == b.start;
}
} // namespace

std::optional<GemUse> GemUse::fromTuple(const serial::Value& tuple)
{
    const auto* items = BlobValues::tuple(tuple, GEM_TUPLE);
    if (!items) {
        return std::nullopt;
    }
    for (const auto& item : *items) {
        // All four items are tested before any is converted, so toInt32() below meets whole
        // numbers only.
        if (!BlobValues::isInt(item)) {
            return std::nullopt;
        }
    }
    GemUse use{
        (*items)[0].toInt32(), (*items)[1].toInt32(), (*items)[START_ENTRY].toInt32(), (*items)[END_ENTRY].toInt32()};
    // An end equal to the start is accepted: a use from 5 to 5 is readable but covers no move id.
    if (!isGemId(use.gemId) || !GameTable::isPlayerIndex(use.playerIndex) || use.start < 0 || use.end < use.start) {
        return std::nullopt;
    }
    return use;
}

serial::Value GemUse::toTuple() const
{
    return serial::Value::array({gemId, playerIndex, start, end});
}

// Tests nothing itself. The player index must be 0 or 1, because count() uses it as an array
// index.
void GameGemsModel::turnOnGem(std::int32_t gemId, std::int32_t playerIndex, std::int32_t moveIdStart)
{
    _uses.push_back({gemId, playerIndex, moveIdStart, GemUse::OPEN_END});
    count(_uses.back());
}

void GameGemsModel::turnOffGem(std::int32_t gemId, std::int32_t playerIndex, std::int32_t moveIdEnd)
{
    // The last use must still cover the id it is to end at. A use opened at 7 can be ended at 7 or
    // 9 but not at 6, and once ended at 9 it cannot be ended at 9 again, because the end is
    // exclusive.
    if (!gemActive(moveIdEnd)) {
        throw std::logic_error("Trying to turn off a gem when there isn't one active");
    }
    auto& last = _uses.back();
    if (last.gemId != gemId || last.playerIndex != playerIndex) {
        throw std::logic_error("Trying to turn off a gem, but you got the wrong gem");
    }
    last.end = moveIdEnd;
}

bool GameGemsModel::canPlayerUseGem(
    std::int32_t /*turnStartIndex*/, std::int32_t playerIndex, std::int32_t gemId, bool isMultiplayer) const
{
    if (!GameTable::isPlayerIndex(playerIndex)) {
        return false;
    }
    // Each player may use a gem id once and make four uses in a game; open and closed uses count
    // alike.
    if (isGemUsed(playerIndex, gemId) || gemCount(playerIndex) >= MAX_GEMS_PER_GAME) {
        return false;
    }
    if (isMultiplayer) {
        return true;
    }
    return gemId == GameTable::GEM_SPADES || gemId == GameTable::GEM_HEARTS || gemId == GameTable::GEM_CLUBS
        || gemId == GameTable::ANY_GEM;
}

bool GameGemsModel::isGemUsed(std::int32_t playerIndex, std::int32_t gemId) const
{
    return GameTable::isPlayerIndex(playerIndex) && _used[playerIndex].contains(gemId);
}

std::int32_t GameGemsModel::gemCount(std::int32_t playerIndex) const
{
    return GameTable::isPlayerIndex(playerIndex) ? _counts[playerIndex] : 0;
}

std::int32_t GameGemsModel::gemCountFrom(std::int32_t turnStartIndex, std::int32_t playerIndex) const
{
    if (gemCount(playerIndex) == 0 || _uses.empty()) {
        return 0;
    }
    return _uses.back().start >= turnStartIndex ? 1 : 0;
}

bool GameGemsModel::gemActive(std::int32_t moveId) const
{
    // The empty test comes first because back() on an empty vector is undefined.
    return !_uses.empty() && _uses.back().covers(moveId);
}

std::int32_t GameGemsModel::getGem(std::int32_t moveId) const
{
    if (!gemActive(moveId)) {
        throw std::logic_error("Gem isn't active, getting gem makes no sense");
    }
    return _uses.back().gemId;
}

serial::Value GameGemsModel::toArray() const
{
    auto out = serial::Value::array();
    out.asArray().reserve(_uses.size());
    for (const auto& use : _uses) {
        out.asArray().push_back(use.toTuple());
    }
    return out;
}

void GameGemsModel::parse(const serial::Value& list)
{
    // Checking the whole list first means a refused list changes nothing, and that fromTuple() in
    // the loop has a value to dereference.
    if (const auto problem = check(list)) {
        throw serial::FieldError(*problem);
    }
    const auto& items = list.asArray();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto received = *GemUse::fromTuple(items[i]);
        // Uses are matched by position. With three held and five received, 0 to 2 are compared and
        // 3 and 4 are appended, the size growing along with the index.
        if (i >= _uses.size()) {
            _uses.push_back(received);
            count(received);
            continue;
        }
        auto& held = _uses[i];
        // Only an open end can move: held from 5 and open, received from 5 to 9, it becomes 5 to
        // 9. A closed use keeps its end even if it is received open. The use was counted when it
        // was appended, so count() is not called again.
        if (held.end == GemUse::OPEN_END && sameUse(held, received)) {
            held.end = received.end;
        }
    }
}

std::optional<std::string> GameGemsModel::check(const serial::Value& list)
{
    if (!list.isArray()) {
        return "a list of gem uses was expected, not " + list.toText();
    }
    for (const auto& item : list.asArray()) {
        if (!GemUse::fromTuple(item)) {
            return "a gem use cannot be read: " + item.toText();
        }
    }
    return std::nullopt;
}

// A gem used twice by one player raises the count twice but stands in the set once.
void GameGemsModel::count(const GemUse& use)
{
    ++_counts[use.playerIndex];
    _used[use.playerIndex].insert(use.gemId);
}

} // namespace quor::solitaire
