/*
 * Collects a class's declarations into two lists, in call order, each call returning the same
 * object for chaining.
 */
#include "common/ui/FieldMarks.h"

namespace quor::common {

FieldMarks& FieldMarks::skinnable(std::string name, SkinMark mark)
{
    FieldDeclaration declaration{std::move(name), {}, {}};
    // Tests the optional, not its value: depth 0 is written as "0", an unset depth not at all.
    if (mark.depth) {
        declaration.arguments.emplace_back("depth", std::to_string(*mark.depth));
    }
    if (mark.delayParenting) {
        declaration.arguments.emplace_back("delayParenting", "true");
    }
    _skinnables.push_back(std::move(declaration));
    return *this;
}

FieldMarks& FieldMarks::exposed(std::string name)
{
    _exposed.push_back({std::move(name), {}, {}});
    return *this;
}

} // namespace quor::common
