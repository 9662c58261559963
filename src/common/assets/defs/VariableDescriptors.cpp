/*
 * Turns a field declaration into a slot or tunable descriptor: the declared name and class come
 * first, then the arguments are applied in order, so a later one overrides.
 */
#include "common/assets/defs/VariableDescriptors.h"

#include "common/assets/defs/AttributeText.h"

namespace quor::common {

namespace {

/// Sets name or type from an argument of that name; true when it was one of them.
template <class Descriptor> bool setText(Descriptor& descriptor, const std::string& key, const std::string& value)
{
    // A "name" argument replaces the declared field name taken by the constructor.
    if (key == "name") {
        descriptor.name = value;
        return true;
    }
    if (key == "type") {
        descriptor.type = value;
        return true;
    }
    return false;
}

} // namespace

SkinnableVariableDescriptor::SkinnableVariableDescriptor(const FieldDeclaration& declaration)
    : name(declaration.name), type(declaration.type)
{
    for (const auto& [key, value] : declaration.arguments) {
        if (setText(*this, key, value)) {
            continue;
        }
        if (key == "depth") {
            depth = AttributeText::toInt(value);
        } else if (key == "delayParenting") {
            // Only the exact text "true" turns this on; "True" or "1" gives false.
            delayParenting = value == "true";
        }
    }
}

ExposedVariableDescriptor::ExposedVariableDescriptor(const FieldDeclaration& declaration)
    : name(declaration.name), type(declaration.type)
{
    for (const auto& [key, value] : declaration.arguments) {
        // The result is ignored because a tunable has no further fields to set.
        setText(*this, key, value);
    }
}

} // namespace quor::common
