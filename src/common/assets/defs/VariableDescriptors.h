#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quor::common {

/// What a component class declares about one of its public fields: its name, declared class and
/// named arguments ("depth" = "3"). The layout editor hooks read these to add missing records.
struct FieldDeclaration {
    std::string name;
    std::string type;
    std::vector<std::pair<std::string, std::string>> arguments;
};

/// A field declared as a child-widget slot. Undeclared depths sort after every declared one.
class SkinnableVariableDescriptor {
public:
    std::string name;
    std::string type;
    std::int32_t depth = std::numeric_limits<std::int32_t>::max();
    bool delayParenting = false;

    /// Each argument sets the field of its name, converted to its type; others are ignored.
    explicit SkinnableVariableDescriptor(const FieldDeclaration& declaration);
};

/// A field declared as a tunable.
class ExposedVariableDescriptor {
public:
    std::string name;
    std::string type;

    explicit ExposedVariableDescriptor(const FieldDeclaration& declaration);
};

} // namespace quor::common
