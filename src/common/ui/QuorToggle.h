#pragma once

#include "common/ui/IQuorComponent.h"
#include "engine/controls/ToggleSwitch.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor::common {

class ToggleDef;

/// An on/off switch in the style of a toggle record: one track skin, a thumb that is a configured
/// button and two captions from label records. It takes its style in its first arrival on the
/// stage. Only the single-track layout has a skin for it. In the desktop build it restyles on every
/// change of its record and is known to the layout editor's registry.
class QuorToggle : public ToggleSwitch, public IQuorComponent {
public:
    /// A null record reads as the default style.
    explicit QuorToggle(std::shared_ptr<ToggleDef> record);

    std::shared_ptr<ToggleDef> data;

    std::string id() const override;

protected:
    void initialize() override;
    void onDispose() override;

private:
    void restyle();
    void makeLabels();

    Connection _recordChange;
    bool _registered = false;
};

} // namespace quor::common
