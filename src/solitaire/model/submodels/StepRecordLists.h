#pragma once

#include "engine/serial/Errors.h"
#include "solitaire/model/submodels/StepRecords.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::solitaire {

/// The records of one kind in the order added, which is what the game record stores, and the
/// same records found by move id. A received list only adds the tuples past those held; held
/// ones are never compared or changed.
template <class R> class StepRecordList {
public:
    void add(R record)
    {
        _byMove[record.moveId].push_back(record);
        _records.push_back(std::move(record));
    }

    serial::Value toArray() const
    {
        auto out = serial::Value::array();
        out.asArray().reserve(_records.size());
        for (const auto& record : _records) {
            out.asArray().push_back(record.toTuple());
        }
        return out;
    }

    /// Throws serial::FieldError for a list or a new tuple that cannot be read; check() first
    /// to keep the record whole.
    void parse(const serial::Value& list)
    {
        if (const auto problem = check(list)) {
            throw serial::FieldError(*problem);
        }
        const auto& items = list.asArray();
        for (std::size_t i = _records.size(); i < items.size(); ++i) {
            add(*R::fromTuple(items[i]));
        }
    }

    /// Why the list cannot be read, or nothing. Every tuple is checked, held or not.
    static std::optional<std::string> check(const serial::Value& list)
    {
        if (!list.isArray()) {
            return "a list of records was expected, not " + list.toText();
        }
        for (const auto& item : list.asArray()) {
            if (!R::fromTuple(item)) {
                return "a record cannot be read: " + item.toText();
            }
        }
        return std::nullopt;
    }

    const std::vector<R>& records() const { return _records; }

protected:
    bool holds(std::int32_t moveId) const { return _byMove.contains(moveId); }
    const std::vector<R>& at(std::int32_t moveId) const
    {
        static const std::vector<R> none;
        const auto found = _byMove.find(moveId);
        return found == _byMove.end() ? none : found->second;
    }

private:
    std::vector<R> _records;
    std::unordered_map<std::int32_t, std::vector<R>> _byMove;
};

class GameAnimationsModel : public StepRecordList<GameAnimationModel> {
public:
    bool hasAnimations(std::int32_t moveId) const { return holds(moveId); }
    const std::vector<GameAnimationModel>& getAnimations(std::int32_t moveId) const { return at(moveId); }
};

class GameAchievementsModel : public StepRecordList<GameAchievementModel> {
public:
    bool hasAchievement(std::int32_t moveId) const { return holds(moveId); }
    const std::vector<GameAchievementModel>& getAchievements(std::int32_t moveId) const { return at(moveId); }
};

/// Of several cash-outs at one move id, the first counts.
class GameModelCashOuts : public StepRecordList<GameModelCashOut> {
public:
    bool hasCashout(std::int32_t moveId) const { return holds(moveId); }
    /// A zero cash-out when there is none.
    GameModelCashOut getCashout(std::int32_t moveId) const
    {
        return holds(moveId) ? at(moveId).front() : GameModelCashOut{moveId, 0, 0};
    }
};

/// Of several countdown records at one move id, the first counts.
class GameModelCreepyCountdowns : public StepRecordList<GameModelCreepyCountdown> {
public:
    bool hasCreepyCountdown(std::int32_t moveId) const { return holds(moveId); }
    std::optional<GameModelCreepyCountdown> getCreepyCountdown(std::int32_t moveId) const
    {
        if (!holds(moveId)) {
            return std::nullopt;
        }
        return at(moveId).front();
    }
};

} // namespace quor::solitaire
