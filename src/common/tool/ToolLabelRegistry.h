#pragma once

#include "common/assets/defs/AbstractDef.h"
#include "common/tool/ToolLabelRegistryMember.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::core {
class DelayedCall;
}

namespace quor::common {

/// The live widgets of the desktop build, for the layout editor: every component, button, label
/// and toggle registers at initialisation and unregisters at release. A widget is known by its
/// class name without the package and its record id ("QuorButton:default"); widgets sharing a key
/// are counted under one member. Listeners of "change" hear of a batch of changes to the list
/// once, CHANGE_DELAY_SECONDS after the last, between events.
/// The one instance is made on first use; making a second throws "singleton error".
class ToolLabelRegistry {
public:
    static constexpr std::string_view CHANGE = "change";
    static constexpr double CHANGE_DELAY_SECONDS = 0.2;
    using Listener = std::function<void()>;

    ToolLabelRegistry();
    ~ToolLabelRegistry();
    ToolLabelRegistry(const ToolLabelRegistry&) = delete;
    ToolLabelRegistry& operator=(const ToolLabelRegistry&) = delete;

    static void registerWidget(const std::string& id, const std::shared_ptr<display::DisplayObject>& widget,
        std::shared_ptr<AbstractDef> record);
    static void unregisterWidget(
        const std::string& id, const display::DisplayObject& widget, const std::shared_ptr<AbstractDef>& record);
    /// The members in registration order.
    static const std::vector<std::shared_ptr<ToolLabelRegistryMember>>& list();
    /// How many registered widgets share the key; 0 for an unknown one.
    static int count(const std::string& key);
    /// The key of a widget built from the record of that id.
    static std::string keyOf(const display::DisplayObject& widget, const std::string& id);

    static Connection addEventListener(std::string_view type, Listener listener);
    static void removeEventListener(std::string_view type, Connection& connection);

    /// Forgets every member and cancels a pending change event, for tests.
    static void clear();

private:
    struct State;
    static ToolLabelRegistry& instance();
    void scheduleChange();

    std::unique_ptr<State> _state;
};

} // namespace quor::common
