/*
 * Keeps a counted list of live widgets and tells listeners, after a delay, that the list changed.
 * A widget's class name and record id form its key; the first registration of a key makes a
 * member, and further ones only raise its count. Releases lower the count until the last one
 * removes the member. Only making or removing a member schedules the change event. All of this
 * sits in the single instance's state, which the static methods reach through instance().
 */
#include "common/tool/ToolLabelRegistry.h"

#include "common/ui/ComponentRegistry.h"
#include "core/utils/DelayedCall.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace quor::common {

namespace {

constexpr std::string_view PACKAGE_END = "::";

bool& instanceMade()
{
    static bool made = false;
    return made;
}

/// The class name the widget was registered under, else its C++ name.
std::string classNameOf(const display::DisplayObject& widget)
{
    auto name = ComponentRegistry::nameOf(typeid(widget));
    if (!name.empty()) {
        return name;
    }
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(widget).name());
}

} // namespace

// The members map, the counts and the list change together: a key with a positive count has
// exactly one member in both the map and the list. The list exists to keep registration order,
// which the maps do not.
struct ToolLabelRegistry::State {
    std::unordered_map<std::string, std::shared_ptr<ToolLabelRegistryMember>> members;
    std::unordered_map<std::string, int> counts;
    std::vector<std::shared_ptr<ToolLabelRegistryMember>> list;
    std::shared_ptr<core::DelayedCall> pending;
    Signal<> onChange;
};

ToolLabelRegistry::ToolLabelRegistry()
{
    if (instanceMade()) {
        throw std::logic_error("singleton error");
    }
    instanceMade() = true;
    _state = std::make_unique<State>();
}

ToolLabelRegistry::~ToolLabelRegistry() = default;

ToolLabelRegistry& ToolLabelRegistry::instance()
{
    static ToolLabelRegistry registry;
    return registry;
}

std::string ToolLabelRegistry::keyOf(const display::DisplayObject& widget, const std::string& id)
{
    auto name = classNameOf(widget);
    // Cuts at the last "::", so quor::common::QuorButton with id "default" gives
    // "QuorButton:default". Classes of the same name in different namespaces therefore share a
    // key.
    const auto end = name.rfind(PACKAGE_END);
    if (end != std::string::npos) {
        name = name.substr(end + PACKAGE_END.size());
    }
    return name + ":" + id;
}

void ToolLabelRegistry::registerWidget(
    const std::string& id, const std::shared_ptr<display::DisplayObject>& widget, std::shared_ptr<AbstractDef> record)
{
    if (!widget) {
        return;
    }
    auto& state = *instance()._state;
    const auto key = keyOf(*widget, id);
    // An unknown key is inserted here with a count of 0, which leads on to making the member.
    auto& count = state.counts[key];
    if (count > 0) {
        // The member keeps the first widget and the first record; those of later widgets with the
        // same key are not stored.
        ++count;
        return;
    }
    count = 1;
    auto member = std::make_shared<ToolLabelRegistryMember>();
    member->id = key;
    member->component = widget;
    member->mydata = std::move(record);
    state.members[key] = member;
    state.list.push_back(std::move(member));
    instance().scheduleChange();
}

void ToolLabelRegistry::unregisterWidget(
    const std::string& id, const display::DisplayObject& widget, const std::shared_ptr<AbstractDef>& record)
{
    (void)record;
    auto& state = *instance()._state;
    // The key comes from the widget's dynamic type, so this must run before destruction begins:
    // inside a base destructor typeid names the base, and the key would not match the registered
    // one.
    const auto key = keyOf(widget, id);
    const auto found = state.counts.find(key);
    // Unknown keys are ignored, which also makes releases after clear harmless.
    if (found == state.counts.end() || found->second <= 0) {
        return;
    }
    // With three widgets on a key the count goes 3, 2, 1 in silence, and only the third release
    // removes the member.
    if (found->second > 1) {
        --found->second;
        return;
    }
    const auto member = state.members[key];
    state.list.erase(std::remove(state.list.begin(), state.list.end(), member), state.list.end());
    state.members.erase(key);
    state.counts.erase(found);
    instance().scheduleChange();
}

const std::vector<std::shared_ptr<ToolLabelRegistryMember>>& ToolLabelRegistry::list()
{
    // This is the live list and not a copy, so registering or unregistering while iterating over
    // it can invalidate the iterators.
    return instance()._state->list;
}

int ToolLabelRegistry::count(const std::string& key)
{
    const auto& counts = instance()._state->counts;
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

Connection ToolLabelRegistry::addEventListener(std::string_view type, Listener listener)
{
    // Any other event type gets an empty connection and its listener is dropped.
    if (type != CHANGE) {
        return {};
    }
    return instance()._state->onChange.add([listener = std::move(listener)] { listener(); });
}

void ToolLabelRegistry::removeEventListener(std::string_view type, Connection& connection)
{
    (void)type;
    connection.disconnect();
}

void ToolLabelRegistry::clear()
{
    // Listeners stay connected, and no change event is sent for the clearing.
    auto& state = *instance()._state;
    state.members.clear();
    state.counts.clear();
    state.list.clear();
    if (state.pending) {
        state.pending->dispose();
        state.pending.reset();
    }
}

void ToolLabelRegistry::scheduleChange()
{
    auto& state = *_state;
    // Each change restarts the wait: changes at 0 and 0.1 seconds give one event at 0.3 seconds.
    if (state.pending && state.pending->canRestart()) {
        state.pending->restart();
        return;
    }
    state.pending = core::DelayedCall::call(CHANGE_DELAY_SECONDS, [] {
        auto& current = *instance()._state;
        // Cleared before dispatching, so a listener that registers a widget starts a new wait
        // instead of restarting the call that is running.
        current.pending.reset();
        current.onChange.dispatch();
    });
}

} // namespace quor::common
