#pragma once

#include "common/assets/defs/VariableDescriptors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor::common {

/// How a slot is declared: its stacking depth (unset sorts after every declared one) and whether
/// the component's own code parents it.
struct SkinMark {
    std::optional<std::int32_t> depth;
    bool delayParenting = false;
};

/// What a component class declares about its public fields: which take a child widget from the
/// layout record and which take a tunable value. Only the layout editor hooks read the marks; the
/// fields themselves are set through the class's field table, by name. A class adds its own marks
/// after its base's:
///     void markFields(FieldMarks& marks) const override
///     {
///         QuorComponent::markFields(marks);
///         marks.skinnable("bg").skinnable("title", {.depth = 3}).exposed("rowCount");
///     }
class FieldMarks {
public:
    FieldMarks& skinnable(std::string name, SkinMark mark = {});
    FieldMarks& exposed(std::string name);

    /// Declarations without their type, which the field table supplies.
    const std::vector<FieldDeclaration>& skinnables() const { return _skinnables; }
    const std::vector<FieldDeclaration>& exposedFields() const { return _exposed; }

private:
    std::vector<FieldDeclaration> _skinnables;
    std::vector<FieldDeclaration> _exposed;
};

} // namespace quor::common
