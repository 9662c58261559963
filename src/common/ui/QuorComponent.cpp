/*
 * Builds a component from its record in two stages. Creation finds the record by class name, has
 * it parsed, builds an asset for each slot and writes the tunables. The first arrival on the stage
 * then parents the widgets and, on the desktop, starts following record changes. Each layout pass
 * places the slot widgets and afterwards measures the children. Slots and fields meet by name in
 * the field table, and since most steps dereference _record unchecked, creation has to set it
 * first.
 */
#include "common/ui/QuorComponent.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/layout/LayoutHelper2.h"
#include "common/tool/ComponentLiveUpdate.h"
#include "common/tool/QuorComponentParser.h"
#include "common/tool/ToolLabelRegistry.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/SlotRecords.h"
#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace quor::common {

namespace {

constexpr std::uint32_t LAYOUT_FLAGS = Invalidation::Styles | Invalidation::Size | Invalidation::State;

// Does not return null: without a configuration, or without an entry for the class, a new record
// made from the class name stands in, so callers can dereference the result.
std::shared_ptr<ComponentDef> recordOf(const std::string& className)
{
    const auto config = AssetManager::config();
    if (config && config->components) {
        if (auto found = config->components->getAs<ComponentDef>(className)) {
            return found;
        }
    }
    return std::make_shared<ComponentDef>(className);
}

} // namespace

std::string QuorComponent::id() const
{
    return _record ? _record->id : className();
}

std::string QuorComponent::className() const
{
    // typeid yields the concrete class only once construction is over; called from a constructor
    // it would name the base being built.
    auto name = ComponentRegistry::nameOf(typeid(*this));
    if (name.empty()) {
        throw std::logic_error(std::string("a component class that is not registered: ") + typeid(*this).name());
    }
    return name;
}

void QuorComponent::onCreate()
{
    Control::onCreate();
    const auto name = className();
    // fillSkinnables and applyExposed both read _record, so it is set before them. Tunables come
    // last: when one throws, the child fields are already filled.
    _record = recordOf(name);
    QuorComponentParser::parse(*this, name, _record);
    fillSkinnables();
    applyExposed();
}

void QuorComponent::fillSkinnables()
{
    for (const auto& slot : SlotRecords::skinnables(*_record)) {
        if (!fillSkinnable(*slot)) {
            core::Log::debug("QuorComponent, no property:", " ", slot->id);
        }
    }
}

bool QuorComponent::fillSkinnable(const SkinnableDef& slot)
{
    // A missing field, or one that takes no object, is turned down before an asset is built, so
    // nothing has to be released on this path.
    const auto* field = fieldTable().find(slot.id);
    if (field == nullptr || !field->objectSetter) {
        return false;
    }
    std::shared_ptr<Object> built;
    try {
        // A failed build costs this slot alone: the exception becomes false, and fillSkinnables
        // logs the slot and goes on with the next.
        built = AssetManager::getComponentOfType(slot.assetId, slot.type);
    } catch (const std::exception&) {
        return false;
    }
    if (!built) {
        return false;
    }
    if (!field->setObject(*this, built)) {
        // Nobody else holds it: release what it bound before it goes.
        built->dispose();
        return false;
    }
    // A widget goes by the name of the field that holds it, so that it can be found on screen.
    if (auto widget = std::dynamic_pointer_cast<display::DisplayObject>(built); widget && widget->name().empty()) {
        widget->setName(slot.id);
    }
    return true;
}

void QuorComponent::applyExposed()
{
    for (const auto& tunable : SlotRecords::exposed(*_record)) {
        fieldTable().set(*this, tunable->id, tunable->getValue());
    }
}

std::shared_ptr<Object> QuorComponent::fieldObject(const std::string& name) const
{
    const auto* field = fieldTable().find(name);
    return field == nullptr ? nullptr : field->getObject(*this);
}

bool QuorComponent::setFieldObject(const std::string& name, const std::shared_ptr<Object>& object)
{
    const auto* field = fieldTable().find(name);
    return field != nullptr && field->setObject(*this, object);
}

void QuorComponent::initialize()
{
    Control::initialize();
    // Counted before addSlotChildren, or the slot widgets would be included.
    _initialChildren = numChildren();
    addSlotChildren();
    followRecord();
}

void QuorComponent::addSlotChildren()
{
    for (const auto& slot : SlotRecords::skinnables(*_record)) {
        if (slot->delayParenting) {
            continue;
        }
        // The field is read again here, so a widget swapped in through setFieldObject since
        // creation is the one parented. An empty field or an object that is not a display object
        // casts to null and is skipped.
        if (auto child = std::dynamic_pointer_cast<display::DisplayObject>(fieldObject(slot->id))) {
            addChild(std::move(child));
        }
    }
}

void QuorComponent::followRecord()
{
    if (!core::DeviceUtil::isDesktopRuntime()) {
        return;
    }
    _recordChange = _record->onChange.add(*this, [this] { onDataChange(); });
    ToolLabelRegistry::registerWidget(id(), self<display::DisplayObject>(), _record);
    _registered = true;
}

void QuorComponent::draw()
{
    if (!drawing(LAYOUT_FLAGS)) {
        return;
    }
    // Placing comes before measuring, because calculateSize reads the positions set here.
    layoutSlots();
    Control::draw();
    calculateSize();
}

void QuorComponent::layoutSlots()
{
    LayoutHelper2 placer;
    for (const auto& slot : SlotRecords::skinnables(*_record)) {
        if (auto child = std::dynamic_pointer_cast<display::DisplayObject>(fieldObject(slot->id))) {
            placer.stack(child, slot);
        }
    }
}

void QuorComponent::calculateSize()
{
    // Edges start at 0, so the size is never negative. Children at x 10, width 50 and at x 40,
    // width 30 give edges 60 and 70, hence a width of 70; one ending at -5 changes nothing.
    double right = 0;
    double bottom = 0;
    for (const auto& child : children()) {
        const auto childWidth = child->width();
        const auto childHeight = child->height();
        // One side that is not a number drops the child from both axes.
        if (std::isnan(childWidth) || std::isnan(childHeight)) {
            continue;
        }
        right = std::max(right, child->x() + childWidth);
        bottom = std::max(bottom, child->y() + childHeight);
    }
    setMeasuredSize(right, bottom);
}

void QuorComponent::onDataChange()
{
    ComponentLiveUpdate::apply(*this);
}

void QuorComponent::onDispose()
{
    Control::onDispose();
    _recordChange.disconnect();
    if (_registered) {
        // Cleared before the call, so a repeated disposal does not unregister twice.
        _registered = false;
        ToolLabelRegistry::unregisterWidget(id(), *this, _record);
    }
}

} // namespace quor::common
