#pragma once

#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/SkinnableDef.h"

#include <memory>
#include <vector>

namespace quor::common {

/// The slot and tunable records of a component record, in list order; records of another class
/// (which a damaged file could hold) are left out.
class SlotRecords {
public:
    static std::vector<std::shared_ptr<SkinnableDef>> skinnables(const ComponentDef& record)
    {
        return of<SkinnableDef>(record.skinnables);
    }
    static std::vector<std::shared_ptr<ExposedDef>> exposed(const ComponentDef& record)
    {
        return of<ExposedDef>(record.exposed);
    }

private:
    template <class T> static std::vector<std::shared_ptr<T>> of(const std::shared_ptr<DefList>& list)
    {
        std::vector<std::shared_ptr<T>> records;
        if (!list) {
            return records;
        }
        for (const auto& entry : list->list()) {
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) {
                records.push_back(std::move(typed));
            }
        }
        return records;
    }
};

} // namespace quor::common
