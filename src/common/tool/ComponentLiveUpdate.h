#pragma once

namespace quor::common {

class QuorComponent;

/// The layout editor's live update of a component whose record changed: slots are sorted and
/// their widgets restacked in slot order above the component's own children, a widget whose asset
/// id changed is replaced by a new one (keeping its text), the tunables are set again and the
/// component lays itself out anew.
class ComponentLiveUpdate {
public:
    static void apply(QuorComponent& component);
};

} // namespace quor::common
