/*
 * Reads the field marks of a component's class and edits its record to match them. The marks
 * supply the names and the component's field table supplies the types, which together become the
 * class's descriptors. Missing records are then added from the descriptors, unmarked ones removed,
 * and the slots sorted. The descriptors are kept per class name in one shared state, which both
 * answers later queries and stops the class from being parsed again.
 */
#include "common/tool/QuorComponentParser.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/SlotRecords.h"
#include "core/logging/Log.h"

#include <algorithm>
#include <unordered_map>

namespace quor::common {

namespace {

// Shared by all the static methods. A class name present in the map counts as parsed, so reset
// makes parse work on it again.
struct ParserState {
    bool inTool = false;
    std::unordered_map<std::string, QuorComponentParser::Descriptors> classes;
};

ParserState& state()
{
    static ParserState made;
    return made;
}

/// The type a tunable record carries for a field of this declared type.
std::string exposedType(serial::FieldType type)
{
    switch (type) {
    case serial::FieldType::Int32:
    case serial::FieldType::UInt32:
        return std::string(ExposedDef::INT_TYPE);
    case serial::FieldType::Double:
        return std::string(ExposedDef::NUMBER_TYPE);
    // Every type other than the two integer kinds and Double is edited as text.
    default:
        return "String";
    }
}

template <class Descriptor> bool marked(const std::vector<Descriptor>& descriptors, const std::string& name)
{
    return std::any_of(descriptors.begin(), descriptors.end(), [&](const auto& each) { return each.name == name; });
}

} // namespace

bool QuorComponentParser::inTool()
{
    return state().inTool;
}

void QuorComponentParser::setInTool(bool on)
{
    state().inTool = on;
}

const QuorComponentParser::Descriptors* QuorComponentParser::descriptorsOf(const std::string& className)
{
    // The returned pointer stays valid while more classes are parsed, since an unordered_map does
    // not move its elements when it grows; reset ends its life.
    const auto found = state().classes.find(className);
    return found == state().classes.end() ? nullptr : &found->second;
}

void QuorComponentParser::reset()
{
    state().classes.clear();
}

void QuorComponentParser::parse(
    const QuorComponent& component, const std::string& className, const std::shared_ptr<ComponentDef>& record)
{
    // The cheap tests come first because this runs for every component built. A null record leaves
    // the class unparsed, so a later component of the class that has a record can still be read.
    if (!inTool() || !record || state().classes.count(className) != 0) {
        return;
    }
    const auto config = AssetManager::config();
    // A record the configuration does not know by id is added to it, so the edits below land in a
    // record the configuration holds. Without a loaded configuration the record is still brought
    // in line.
    if (config && config->components && !config->components->has(record->id)) {
        config->components->add(record);
    }
    auto descriptors = describe(component);
    addMissing(component, descriptors, *record);
    removeUnmarked(descriptors, *record);
    // Sorting comes after the additions so that new slots also take their place by depth.
    record->skinnables->sort();
    state().classes.emplace(className, std::move(descriptors));
}

QuorComponentParser::Descriptors QuorComponentParser::describe(const QuorComponent& component)
{
    FieldMarks marks;
    component.markFields(marks);
    const auto& table = component.fieldTable();
    Descriptors descriptors;
    // Each declaration is copied because its type is filled in here from the field table.
    for (auto declaration : marks.skinnables()) {
        const auto* field = table.find(declaration.name);
        // A mark naming no field is logged and skipped. It gets no descriptor, so removeUnmarked
        // also drops any record of that name.
        if (field == nullptr) {
            core::Log::warn("A slot is marked on no field: ", declaration.name);
            continue;
        }
        declaration.type = ComponentRegistry::nameOf(field->cppType);
        descriptors.skinnables.emplace_back(declaration);
    }
    for (auto declaration : marks.exposedFields()) {
        const auto* field = table.find(declaration.name);
        if (field == nullptr) {
            core::Log::warn("A tunable is marked on no field: ", declaration.name);
            continue;
        }
        declaration.type = exposedType(field->type);
        descriptors.exposed.emplace_back(declaration);
    }
    return descriptors;
}

void QuorComponentParser::addMissing(
    const QuorComponent& component, const Descriptors& descriptors, ComponentDef& record)
{
    for (const auto& descriptor : descriptors.skinnables) {
        // An existing slot is left alone, so a type, depth or parenting choice already in the
        // record outlives a different mark in the class.
        if (record.skinnables->has(descriptor.name)) {
            continue;
        }
        auto slot = std::make_shared<SkinnableDef>(descriptor.name);
        slot->type = descriptor.type;
        slot->depth = descriptor.depth;
        slot->delayParenting = descriptor.delayParenting;
        record.skinnables->add(slot);
    }
    for (const auto& descriptor : descriptors.exposed) {
        if (record.exposed->has(descriptor.name)) {
            continue;
        }
        auto tunable = std::make_shared<ExposedDef>(descriptor.name);
        tunable->type = descriptor.type;
        // The starting value is what the field holds in this very component at the time of
        // parsing, written as text.
        tunable->val = component.fieldTable().get(component, descriptor.name).toText();
        record.exposed->add(tunable);
    }
}

void QuorComponentParser::removeUnmarked(const Descriptors& descriptors, ComponentDef& record)
{
    for (const auto& slot : SlotRecords::skinnables(record)) {
        if (!marked(descriptors.skinnables, slot->id)) {
            record.skinnables->remove(slot->id);
        }
    }
    for (const auto& tunable : SlotRecords::exposed(record)) {
        if (!marked(descriptors.exposed, tunable->id)) {
            record.exposed->remove(tunable->id);
        }
    }
}

} // namespace quor::common
