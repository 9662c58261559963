#pragma once

#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/VariableDescriptors.h"

#include <memory>
#include <string>
#include <vector>

namespace quor::common {

class QuorComponent;

/// Brings a component record in line with what its class marks, for the layout editor: missing
/// slot and tunable records are added from the field marks, records naming no marked field are
/// removed, and the slots are sorted by depth, then id. It works only while inTool is on, which
/// only the editor turns on, and once per class name; every component construction calls it.
class QuorComponentParser {
public:
    struct Descriptors {
        std::vector<SkinnableVariableDescriptor> skinnables;
        std::vector<ExposedVariableDescriptor> exposed;
    };

    static bool inTool();
    static void setInTool(bool on);

    static void parse(
        const QuorComponent& component, const std::string& className, const std::shared_ptr<ComponentDef>& record);

    /// What parse read of a class, or null when it has not read that class.
    static const Descriptors* descriptorsOf(const std::string& className);
    /// Forgets every class read, for tests.
    static void reset();

private:
    static Descriptors describe(const QuorComponent& component);
    static void addMissing(const QuorComponent& component, const Descriptors& descriptors, ComponentDef& record);
    static void removeUnmarked(const Descriptors& descriptors, ComponentDef& record);
};

} // namespace quor::common
