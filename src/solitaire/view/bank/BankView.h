#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/display/Geometry.h"
#include "engine/tween/Animatable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::display {
class DisplayObjectContainer;
}

namespace quor::solitaire {

/// One animated wallet counter: a plate that slides in over whatever screen is up, sends little
/// icons along a curve to itself while its number counts up (from itself to the middle while it
/// counts down) and slides away unless it is pinned. Changes that arrive while it is busy wait
/// and are counted when the running step ends. Never disposed by its manager: it joins the view
/// root's display list when shown and leaves it when hidden.
class BankView : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::BankView";
    static constexpr int kMaxCoinsAnimOnNegative = 16;
    static constexpr int kPathPoints = 9;

    std::shared_ptr<common::QuorAtlasImage> sideIcon;
    std::shared_ptr<common::QuorAtlasImage> bullet;
    std::shared_ptr<common::QuorLabel> value;
    std::shared_ptr<common::QuorAtlasImage> icon;
    double showMain_AnimX = 20;
    double showMain_AnimY = 20;
    double showMain_AnimTime = 2;
    double showCoins_delayTime = 0.5;
    double showCoins_animTime = 1;
    double hideCoins_delayTime = 1;
    double maxTime_animTime = 5;
    double value_Coins = 10;

    QUOR_FIELDS(BankView, (common::QuorComponent),
        (sideIcon, bullet, value, icon, showMain_AnimX, showMain_AnimY, showMain_AnimTime, showCoins_delayTime,
            showCoins_animTime, hideCoins_delayTime, maxTime_animTime, value_Coins))

    /// Registers the coin, gem and lives counters as well.
    static void registerClass();
    /// Where counters show; the view root sets it at start-up.
    static void setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root);

    /// Ignored while the counter slides or counts.
    void setInitialValue(std::int32_t amount);
    void addValue(std::int32_t amount);
    void setAlwaysVisible(bool visible);

    std::int32_t shownValue() const { return _shown; }
    std::int32_t pendingValue() const { return _pending; }
    bool isShown() const { return _visible; }
    bool isPinned() const { return _pinned; }
    bool isBusy() const { return _busy; }
    std::size_t flyingIcons() const { return _flying.size(); }
    std::int32_t amountPerIcon() const { return _perIcon; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

    /// The widget the flying icons head for.
    virtual std::shared_ptr<display::DisplayObject> iconTarget() const;

private:
    struct FlyingIcon {
        std::shared_ptr<common::QuorAtlasImage> picture;
        double launchSeconds = 0;
    };

    void handleValueToAdd();
    void show();
    void hide();
    void animateCoins();
    void makePath();
    void onFrame();
    void placeIcon(FlyingIcon& flying, double t) const;
    void updateNumber();
    void detach();
    void startTicker();
    void stopTicker();

    display::Point _rest;
    bool _restKnown = false;
    bool _showAfterLayout = false;
    std::int32_t _shown = 0;
    std::int32_t _pending = 0;
    std::int32_t _target = 0;
    std::int32_t _perIcon = 1;
    bool _fall = false;
    bool _visible = false;
    bool _pinned = false;
    bool _busy = false;
    std::vector<FlyingIcon> _flying;
    std::array<display::Point, kPathPoints> _path{};
    /// Seconds of the running count, advanced by the frame ticker while icons fly.
    double _countSeconds = 0;
    std::shared_ptr<Animatable> _ticker;
};

/// The coin counter: its plate also carries a title and a second icon, which its flying icons
/// head for.
class CoinsView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::CoinsView";

    std::shared_ptr<common::QuorAtlasImage> secondIcon;
    std::shared_ptr<common::QuorLabel> titleLabel;
    std::string title = "coin_bank";

    QUOR_FIELDS(CoinsView, (BankView), (secondIcon, titleLabel, title))

    static void registerClass();
    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    std::shared_ptr<display::DisplayObject> iconTarget() const override;
};

/// The gem and lives counters differ only in the layout their class name picks.
class DiamondsView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::DiamondsView";
    QUOR_FIELDS(DiamondsView, (BankView), ())
    static void registerClass();
};

class ClubsView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::ClubsView";
    QUOR_FIELDS(ClubsView, (BankView), ())
    static void registerClass();
};

class HeartsView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::HeartsView";
    QUOR_FIELDS(HeartsView, (BankView), ())
    static void registerClass();
};

class SpadesView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::SpadesView";
    QUOR_FIELDS(SpadesView, (BankView), ())
    static void registerClass();
};

class LifeView : public BankView {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.bank::LifeView";
    QUOR_FIELDS(LifeView, (BankView), ())
    static void registerClass();
};

} // namespace quor::solitaire
