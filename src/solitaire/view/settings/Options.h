#pragma once

#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorToggle.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// The options tab: music, sound, posting to the feed and free-reward reminders, each a toggle over
/// its stored setting, and the developer tools, shown only on the desktop build, a debugger build
/// or to a listed tester.
class Options : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.settings::Options";
    static constexpr std::int32_t MANY_COINS = 1000;
    static constexpr std::int32_t MANY_GEMS = 80;

    std::shared_ptr<common::QuorToggle> musicToggle;
    std::shared_ptr<common::QuorToggle> soundToggle;
    std::shared_ptr<common::QuorToggle> fbToggle;
    std::shared_ptr<common::QuorToggle> freeCoinsToggle;
    /// The captions beside the toggles.
    std::shared_ptr<common::QuorLabel> musicLabel;
    std::shared_ptr<common::QuorLabel> soundLabel;
    std::shared_ptr<common::QuorLabel> fbLabel;
    std::shared_ptr<common::QuorLabel> freeCoinsLabel;
    std::shared_ptr<common::QuorButton> newMissions;
    std::shared_ptr<common::QuorButton> resetAchievementsButton;
    std::shared_ptr<common::QuorButton> resetAnAchievementButton;
    std::shared_ptr<common::QuorButton> zeroCoinsButton;
    std::shared_ptr<common::QuorButton> slotMachineButton;
    std::shared_ptr<common::QuorButton> viewGift;
    std::shared_ptr<common::QuorButton> sendRequestButton;
    std::shared_ptr<common::QuorButton> serviceStaging;

    QUOR_FIELDS(Options, (common::QuorComponent),
        (musicToggle, soundToggle, fbToggle, freeCoinsToggle, musicLabel, soundLabel, fbLabel, freeCoinsLabel,
            newMissions, resetAchievementsButton, resetAnAchievementButton, zeroCoinsButton, slotMachineButton,
            viewGift, sendRequestButton, serviceStaging))

    /// A developer tool's request to read the pending gift requests now.
    static Signal<>& onViewGift();
    /// A developer tool's request for two free spins of the slot machine.
    static Signal<>& onFreeSpins();
    /// Which wallet the next press of the zero/many tool sets; true: zero. For the run.
    static bool nextZero();

    Options();

    static void registerClass();
    void markFields(common::FieldMarks& marks) const override;
    bool toolsShown() const { return _toolsShown; }

protected:
    void initialize() override;

private:
    struct ToggleSetting;
    void setUpToggles();
    void setUpToggle(const std::shared_ptr<common::QuorToggle>& toggle, const ToggleSetting& setting);
    void setUpTools();
    void setToolsVisible(bool visible);
    std::shared_ptr<common::QuorLabel> captionOf(const std::shared_ptr<common::QuorToggle>& toggle) const;
    void zeroOrMany();
    void relabelTools();

    bool _toolsShown = false;
};

} // namespace quor::solitaire
