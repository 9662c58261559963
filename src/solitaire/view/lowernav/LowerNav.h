#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "engine/runtime/Signal.h"
#include "solitaire/view/lowernav/RedBadge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quor::display {
class Sprite;
}
namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

class AchievementsModel;
class ActionMenu;

/// The bar at the bottom of every screen: quests (with the current story deck's progress on its
/// badge), gems, options, and one slot holding the leaderboard or the map button, which the card
/// table takes over with a pass button during the player's turn. The view root makes one for the
/// whole run, keeps it above the screens and below the popups, and closes its menu and slides it
/// back in on every screen change. Requests that arrive while a slot animation runs are retried
/// every RETRY_SECONDS until it ends.
class LowerNav : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lowernav::LowerNav";
    static constexpr const char* CATEGORY = "ui-lowernav";
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double MENU_CLOSE_SECONDS = 0.2;
    static constexpr double SWAP_DELAY_SECONDS = 0.2;
    static constexpr double RETRY_SECONDS = 0.3;
    static constexpr double BLINK_SECONDS = 0.5;
    static constexpr int FIRST_BLINKS = 4;
    static constexpr double MENU_X = -4;
    static constexpr double MENU_GAP = 10;

    std::shared_ptr<common::QuorAtlasImage> bottomBar;
    std::shared_ptr<common::QuorButton> achievementsButton;
    std::shared_ptr<common::QuorButton> gemsButton;
    std::shared_ptr<common::QuorButton> optionsButton;
    std::shared_ptr<common::QuorButton> leaderboardButton;
    std::shared_ptr<common::QuorButton> mapButton;
    std::shared_ptr<common::QuorButton> passButton;
    std::shared_ptr<RedBadge> achievementsBadge;
    std::int32_t POPUP_START_Y = 0;
    std::int32_t THIS_ANIM_OUT_DISTANCE = 80;

    QUOR_FIELDS(LowerNav, (common::QuorComponent),
        (bottomBar, achievementsButton, gemsButton, optionsButton, leaderboardButton, mapButton, passButton,
            achievementsBadge, POPUP_START_Y, THIS_ANIM_OUT_DISTANCE))

    static void registerClass();

    /// Slide the bar out below the screen, or back to where it rests; each is a no-op in its state.
    void hide();
    void show();
    bool isShown() const { return _shown; }

    /// Slides the options menu down behind the bar and disposes it. Until it is gone it counts as
    /// open, so that the options button closes rather than reopens it.
    void hideOptions();
    const std::shared_ptr<ActionMenu>& optionsMenu() const { return _menu; }

    /// The pass button replaces the slot button and calls callback when pressed; a second call
    /// while it shows only replaces the callback.
    void showPassButton(std::function<void()> callback);
    void hidePassButton();
    bool hasPassCallback() const { return static_cast<bool>(_passCallback); }

    /// A positive blinkTimes sets the count of blinks, else the count drops by one; the quests
    /// button is selected while the count is odd. The listener is added for good to the button's
    /// release.
    void blinkAchievementsButton(int blinkTimes = 0, std::function<void()> onPressListener = {});
    /// The map screen shows the leaderboard button in the slot (true) and the map again (false).
    void showLeaderBoard(bool flag);

    /// The button that holds the slot now: the leaderboard button unless it is transparent.
    std::shared_ptr<common::QuorButton> slotButton() const;

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    struct Slot {
        double x = 0;
        double width = 0;
        double centre() const { return x + width / 2; }
    };

    void setCaptions();
    void connectButtons();
    void followProgress();
    void updateBadge();
    void measureSlot();
    void slideTo(double y);
    void retryLater(std::function<void()> request);

    void onAchievements();
    void onGems();
    void onOptions();
    void onSlot();
    void onPass();
    void onMenuSelect(int index);
    void openOptions();

    void startPassIn();
    void swapSlot(bool showLeaderboard);
    void growSlotButtonBack();

    bool _mapEnabled = false;
    std::shared_ptr<display::Sprite> _menuLayer;
    std::shared_ptr<ActionMenu> _menu;
    std::optional<Slot> _slot;
    double _restingY = 0;
    std::function<void()> _passCallback;
    bool _shown = true;
    bool _passAnimating = false;
    bool _swapping = false;
    int _blinkCount = FIRST_BLINKS;
    std::shared_ptr<core::DelayedCall> _blinkCall;
    std::shared_ptr<core::DelayedCall> _retryCall;
    std::weak_ptr<AchievementsModel> _watched;
    Connection _progressChange;
    bool _menuClosing = false;
};

} // namespace quor::solitaire
