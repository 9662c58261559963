#pragma once

#include "common/ui/IQuorComponent.h"
#include "engine/controls/Button.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::common {

class ButtonDef;

/// A button in the style of a button record: skins, icons and caption styles per state, paddings,
/// gap, alignment and minimum sizes. It takes its caption control and its style in its first
/// arrival on the stage. Every click plays the shared click sound (see ClickSound) and then sends
/// the bound signals, before any release listener that callers add. Whatever is redrawn in it is
/// passed on to a control parent with the same flags, so that a parent component lays out again.
/// In the desktop build it restyles on every change of its record and is known to the layout
/// editor's registry.
class QuorButton : public Button, public IQuorComponent {
public:
    /// A null record reads as the default style.
    explicit QuorButton(std::shared_ptr<ButtonDef> record);

    std::string id() const override;
    const std::shared_ptr<ButtonDef>& record() const { return _record; }

    /// The signal is sent, without arguments, on every click, in binding order. Held weakly.
    void bindToSignal(const std::shared_ptr<Signal<>>& signal);
    /// When set, it replaces the record's icon position ("left", "right", "top", "bottom").
    const std::optional<std::string>& iconPositionOverride() const { return _iconPositionOverride; }
    void setIconPositionOverride(std::optional<std::string> position);
    /// Requests the click sound.
    static void loadSound();

protected:
    void onCreate() override;
    void onDispose() override;
    void initialize() override;
    void draw() override;

private:
    void restyle();
    void restyleSkins();
    void restyleIcons();
    void restyleFormats();
    void click();

    std::shared_ptr<ButtonDef> _record;
    std::optional<std::string> _iconPositionOverride;
    std::vector<std::weak_ptr<Signal<>>> _boundSignals;
    Connection _clickHandler;
    Connection _recordChange;
    bool _registered = false;
};

} // namespace quor::common
