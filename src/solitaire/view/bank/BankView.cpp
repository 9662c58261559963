/*
 * Shows a wallet amount on a plate that slides in, counts up or down with flying icons and slides
 * out again. addValue() and setAlwaysVisible() record what is wanted, and handleValueToAdd() picks
 * the next step: show, animate, hide or detach. Each animation calls it again at its end, with
 * _busy set in between, so changes that arrive during one are summed and dealt with afterwards.
 * The plate's rest position must be known from layout before the first show, which is why show()
 * and draw() work together.
 */
#include "solitaire/view/bank/BankView.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/utils/AppUtil.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/runtime/Random.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace quor::solitaire {

namespace {
constexpr double kAlmostTransparent = 0.01;
constexpr double kSegments = 5;
constexpr int kLastSegment = 5;
constexpr double kHalf = 0.5;
constexpr double kFadeExponent = 4;

// A weak reference, so the counters do not keep the view root alive; when it has expired, show()
// attaches the counter to nothing.
std::weak_ptr<display::DisplayObjectContainer>& viewRoot()
{
    static std::weak_ptr<display::DisplayObjectContainer> root;
    return root;
}

/// Calls its function on every frame that the juggler runs, until it is disposed.
class FrameTicker : public Animatable {
public:
    explicit FrameTicker(std::function<void(double)> tick) : _tick(std::move(tick)) { }
    double advance(double seconds) override
    {
        if (!isDisposed() && _tick) {
            _tick(seconds);
        }
        return 0;
    }
    void finish() override { }
    // Disposal is the only way to end it, so whoever starts a ticker has to stop it, as
    // stopTicker() does.
    bool isComplete() const override { return isDisposed(); }
    bool targets(const Object& object) const override
    {
        (void)object;
        return false;
    }

private:
    std::function<void(double)> _tick;
};

/// A fade that waits first; without an object it still takes its time, so that a record that
/// leaves a part out keeps the rhythm of the counter.
std::shared_ptr<Tween> fade(const std::shared_ptr<display::DisplayObject>& object, double delay, double seconds,
    double to, const std::shared_ptr<Object>& owner)
{
    // Without an object the tween runs on the owner and animates nothing, yet its onComplete still
    // fires. show() and hide() depend on that to go on when the record has no value label.
    auto tween = create<Tween>(object ? std::static_pointer_cast<Object>(object) : owner, seconds);
    if (object) {
        animateAlpha(*tween, object, to);
    }
    tween->setDelay(delay);
    Juggler::main().add(tween);
    return tween;
}

// A Catmull-Rom curve through p1 and p2: f = 0 gives p1 and f = 1 gives p2, while p0 and p3 only
// shape the bend. Neighbouring segments share three points, so they join without a kink.
display::Point catmullRom(
    const display::Point& p0, const display::Point& p1, const display::Point& p2, const display::Point& p3, double f)
{
    const auto axis = [f](double a, double b, double c, double d) {
        return kHalf
            * (2 * b + (c - a) * f + (2 * a - 5 * b + 4 * c - d) * f * f + (3 * b - a - 3 * c + d) * f * f * f);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}
} // namespace

void BankView::registerClass()
{
    common::ComponentRegistry::add<BankView>(NAME);
    CoinsView::registerClass();
    DiamondsView::registerClass();
    ClubsView::registerClass();
    HeartsView::registerClass();
    SpadesView::registerClass();
    LifeView::registerClass();
}

void BankView::setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root)
{
    viewRoot() = std::move(root);
}

void BankView::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // The plate carries the icon and the bullet, the bullet the number, so that they slide together.
    marks.skinnable("sideIcon")
        .skinnable("bullet", {.delayParenting = true})
        .skinnable("value", {.delayParenting = true})
        .skinnable("icon", {.delayParenting = true});
    for (const char* name : {"showMain_AnimX", "showMain_AnimY", "showMain_AnimTime", "showCoins_delayTime",
             "showCoins_animTime", "hideCoins_delayTime", "maxTime_animTime", "value_Coins"}) {
        marks.exposed(name);
    }
}

void BankView::onCreate()
{
    common::QuorComponent::onCreate();
    setTouchable(false);
}

// Builds by hand the nesting that delayParenting put off. Without a plate nothing is attached;
// without a bullet the number goes straight on the plate.
void BankView::initialize()
{
    common::QuorComponent::initialize();
    if (!sideIcon) {
        return;
    }
    if (icon) {
        sideIcon->addChild(icon);
    }
    if (bullet) {
        sideIcon->addChild(bullet);
    }
    if (value) {
        (bullet ? static_cast<display::DisplayObjectContainer&>(*bullet) : *sideIcon).addChild(value);
    }
}

void BankView::draw()
{
    common::QuorComponent::draw();
    if (!_showAfterLayout || !sideIcon) {
        return;
    }
    // Cleared before show() is called, so that a later draw() does not start the animation a
    // second time. The position is read after the base class has drawn, when the plate has its
    // laid-out place.
    _showAfterLayout = false;
    _rest = {sideIcon->x(), sideIcon->y()};
    _restKnown = true;
    show();
}

std::shared_ptr<display::DisplayObject> BankView::iconTarget() const
{
    return bullet;
}

void BankView::setInitialValue(std::int32_t amount)
{
    // Ignored during an animation, since the flying icons are stepping _shown towards a fixed
    // _target and a new start would make the number jump.
    if (_busy) {
        return;
    }
    _shown = amount;
    updateNumber();
}

void BankView::addValue(std::int32_t amount)
{
    // Changes add up until the next step is chosen: +5 and -2 during a show become a single count
    // of 3, and +1 with -1 cancels out.
    _pending += amount;
    if (!_busy) {
        handleValueToAdd();
    }
}

void BankView::setAlwaysVisible(bool visible)
{
    _pinned = visible;
    if (!_busy) {
        handleValueToAdd();
    }
}

// Chooses the next step from three facts: an amount pending, pinned, visible. The animated
// branches leave _busy set and come back here when they end. A hidden, unpinned counter given +3
// goes through show(), animateCoins(), hide() and at last detach(), where _busy is cleared.
void BankView::handleValueToAdd()
{
    _busy = true;
    const bool pending = _pending != 0;
    if ((pending || _pinned) && !_visible) {
        show();
    } else if (!pending && !_pinned && _visible) {
        hide();
    } else if (!pending && !_visible) {
        _busy = false;
        detach();
    } else if (pending && _visible) {
        animateCoins();
    } else {
        // What remains is a visible, pinned counter with nothing to count: it rests on screen
        // until the next change.
        _busy = false;
    }
}

void BankView::show()
{
    const auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    if (const auto root = viewRoot().lock(); root && parent() != root) {
        root->addChild(self);
    }
    if (!_restKnown) {
        // The plate's place is known only once the record has laid it out.
        _showAfterLayout = true;
        invalidate();
        validate();
        return;
    }
    _visible = true;
    updateNumber();
    for (const auto& part : {std::static_pointer_cast<display::DisplayObject>(sideIcon),
             std::static_pointer_cast<display::DisplayObject>(bullet),
             std::static_pointer_cast<display::DisplayObject>(value)}) {
        if (part) {
            part->setAlpha(kAlmostTransparent);
        }
    }
    const auto owner = shared_from_this();
    if (sideIcon) {
        // The plate starts off its rest position by the showMain_AnimX and showMain_AnimY offsets
        // and slides to it; hide() runs the same way back.
        sideIcon->setPosition(_rest.x - showMain_AnimX, _rest.y - showMain_AnimY);
        auto slide = create<Tween>(sideIcon, showMain_AnimTime);
        animateAlpha(animateY(animateX(*slide, sideIcon, _rest.x), sideIcon, _rest.y), sideIcon, 1);
        Juggler::main().add(slide);
    }
    fade(bullet, showCoins_delayTime, showCoins_animTime, 1, owner);
    // The end of this fade carries the sequence on, to the count or to rest.
    fade(value, showCoins_delayTime, showCoins_animTime, 1, owner)->onComplete.add(*this, [this] {
        handleValueToAdd();
    });
}

void BankView::hide()
{
    // Cleared at the start of the fade, so that handleValueToAdd() at its end sees a hidden
    // counter: an amount that came meanwhile shows it again, otherwise it is detached.
    _visible = false;
    const auto owner = shared_from_this();
    if (sideIcon) {
        auto slide = create<Tween>(sideIcon, showMain_AnimTime);
        animateAlpha(animateY(animateX(*slide, sideIcon, _rest.x - showMain_AnimX), sideIcon, _rest.y - showMain_AnimY),
            sideIcon, 0);
        Juggler::main().add(slide);
    }
    const double wait = showCoins_delayTime + hideCoins_delayTime;
    fade(bullet, wait, showCoins_animTime, 0, owner);
    fade(value, wait, showCoins_animTime, 0, owner)->onComplete.add(*this, [this] { handleValueToAdd(); });
}

void BankView::animateCoins()
{
    _fall = _pending < 0;
    // Converted to double before abs(), because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    double count = std::abs(static_cast<double>(_pending));
    // The exact result is fixed here; the steps per icon below may be rounded, and onFrame() sets
    // _shown to _target at the end.
    _target = _shown + _pending;
    _pending = 0;
    // A record that gives a step or an interval of 0 or less would ask for endless icons.
    const double step = value_Coins >= 1 ? value_Coins : 1;
    const double interval = showCoins_delayTime > 0 ? showCoins_delayTime : 1;
    // Limits the number of icons, by a constant when falling and by the time allowed when rising.
    // With 2.5 seconds, a step of 1 and an interval of 0.125 the limit is 20: a gain of 50 gives
    // 20 icons worth trunc(50 / 20) = 2 each, and the missing 10 come with _target.
    const double most = _fall ? kMaxCoinsAnimOnNegative : std::trunc(maxTime_animTime * step / interval);
    double perIcon = 1;
    if (count > most) {
        perIcon = most >= 1 ? std::trunc(count / most) : count;
        count = std::max(most, 1.0);
    }
    // Each icon stands for a whole step: a gain of 10 with a step of 5, under the limit, makes 2
    // icons worth 5 each.
    count = std::trunc(count / step);
    perIcon *= step;
    // A change smaller than one step would give no icon at all. With 3 and a step of 5 the
    // quotient truncates to 0, so one icon flies for 1 and _target supplies the rest.
    if (!(count >= 1)) {
        count = 1;
        perIcon = 1;
    }
    _perIcon = static_cast<std::int32_t>(perIcon);
    makePath();
    _countSeconds = 0;
    const auto iconCount = static_cast<int>(count);
    for (int index = 0; index < iconCount; ++index) {
        auto picture = icon ? common::AssetManager::getAtlasImage(icon->id()) : nullptr;
        if (!picture) {
            // An empty image still flies in place of a missing picture, so the count keeps its
            // timing.
            picture = create<common::QuorAtlasImage>(nullptr);
        }
        picture->setAlpha(0);
        picture->setTouchable(false);
        if (sideIcon) {
            sideIcon->addChild(picture);
        }
        // Launches are staggered on the clock that was just set to 0: with a delay of 0.125, the
        // icon at index 3 starts at 0.375 seconds.
        _flying.push_back({picture, index * showCoins_delayTime});
    }
    startTicker();
}

// Lays a random curve from the screen centre to the target. It swings first to the target's side
// horizontally but away from it vertically, then crosses over. On an 800 by 600 screen with the
// target at the upper left, the second point has x from 200 to 400 and y from 450 to 600, the
// third x from 400 to 600, and the fourth y from 150 to 300.
void BankView::makePath()
{
    const double fullWidth = core::AppUtil::fullSizeWidth();
    const double fullHeight = core::AppUtil::fullSizeHeight();
    const auto target = iconTarget();
    const display::Point c{fullWidth / 2, fullHeight / 2};
    // The target's position is relative to the plate, so the plate's rest position is added to get
    // both ends into the same coordinates.
    const display::Point d{_rest.x + (target ? target->x() : 0), _rest.y + (target ? target->y() : 0)};
    const auto away
        = [](double from, bool down, double r) { return down ? from - from * kHalf * r : from + from * kHalf * r; };
    const double p2x = away(c.x, c.x > d.x, Random::uniform());
    const double p2y
        = c.y > d.y ? c.y + (fullHeight - c.y) * (kHalf + kHalf * Random::uniform()) : c.y * kHalf * Random::uniform();
    const double p3x = away(c.x, c.x < d.x, Random::uniform());
    const double p4y
        = c.y < d.y ? c.y + (fullHeight - c.y) * kHalf * Random::uniform() : c.y * (kHalf + kHalf * Random::uniform());
    // The first point is doubled because a segment needs a neighbour before its start. The end is
    // repeated because segment 5, used at t = 1, reads points 5 to 8.
    const std::array<display::Point, kPathPoints> absolute{
        c, c, display::Point{p2x, p2y}, display::Point{p3x, p2y}, display::Point{p3x, p4y}, d, d, d, d};
    for (std::size_t index = 0; index < absolute.size(); ++index) {
        // The flying pictures are children of the plate, so the path is stored relative to its
        // rest position.
        _path[index] = {absolute[index].x - _rest.x, absolute[index].y - _rest.y};
    }
}

void BankView::startTicker()
{
    // Two live tickers would both add to _countSeconds and run the icons at double speed.
    stopTicker();
    _ticker = create<FrameTicker>(bind([this](double seconds) {
        _countSeconds += seconds;
        onFrame();
    }));
    Juggler::main().add(_ticker);
}

void BankView::stopTicker()
{
    if (_ticker) {
        // Disposal makes the ticker inert and complete, even if the juggler still holds it for a
        // while.
        _ticker->dispose();
        _ticker = nullptr;
    }
}

void BankView::onFrame()
{
    for (auto it = _flying.begin(); it != _flying.end();) {
        const double since = _countSeconds - it->launchSeconds;
        if (since < 0) {
            ++it;
            continue;
        }
        if (since > showCoins_animTime) {
            it->picture->removeFromParent(true);
            // The number moves by one icon's worth as each icon's flight time runs out, up for a
            // gain and down for a loss.
            _shown += _fall ? -_perIcon : _perIcon;
            updateNumber();
            it = _flying.erase(it);
            continue;
        }
        placeIcon(*it, since / showCoins_animTime);
        ++it;
    }
    if (!_flying.empty()) {
        return;
    }
    // Makes up for what rounding left out: after 20 icons worth 2 each the number stands at 40 and
    // jumps to the true 50.
    _shown = _target;
    updateNumber();
    // The ticker must stop before the next step is chosen, because handleValueToAdd() may start a
    // new count with a ticker of its own, which a later stop would kill.
    stopTicker();
    handleValueToAdd();
}

void BankView::placeIcon(FlyingIcon& flying, double t) const
{
    // A loss runs the same path backwards, from the counter out to the screen centre.
    if (_fall) {
        t = 1 - t;
    }
    const double s = kSegments * t;
    // The whole part of s picks the segment and the rest is the place within it. At t = 0.5, s is
    // 2.5, so segment 2 is half done; at t = 1 it is segment 5 with f = 0, the last that still has
    // four points.
    const int segment = std::min(static_cast<int>(std::floor(s)), kLastSegment);
    const double f = s - segment;
    const auto k = static_cast<std::size_t>(segment);
    const auto at = catmullRom(_path[k], _path[k + 1], _path[k + 2], _path[k + 3], f);
    // Opacity rises fast near the centre: 0 at t = 0, already 0.9375 at t = 0.5, and 1 at the
    // counter.
    flying.picture->setAlpha(1 - std::pow(1 - t, kFadeExponent));
    flying.picture->setPosition(at.x, at.y);
}

void BankView::updateNumber()
{
    if (value) {
        // Zero and negative amounts both read as "0"; _shown itself keeps its sign for further
        // counting.
        value->setText(_shown > 0 ? std::to_string(_shown) : "0");
    }
}

void BankView::detach()
{
    removeFromParent();
}

void BankView::onDispose()
{
    // Stopped before the pictures are disposed, so that no further tick moves them.
    stopTicker();
    for (const auto& flying : _flying) {
        flying.picture->dispose();
    }
    _flying.clear();
    common::QuorComponent::onDispose();
}

void CoinsView::registerClass()
{
    common::ComponentRegistry::add<CoinsView>(NAME);
}

void CoinsView::markFields(common::FieldMarks& marks) const
{
    BankView::markFields(marks);
    marks.skinnable("secondIcon", {.delayParenting = true})
        .skinnable("titleLabel", {.delayParenting = true})
        .exposed("title");
}

void CoinsView::initialize()
{
    // The base class nests its own parts first; the coin counter then hangs its two extra parts on
    // the same plate, so they slide with it.
    BankView::initialize();
    if (!sideIcon) {
        return;
    }
    for (const auto& part : {std::static_pointer_cast<display::DisplayObject>(secondIcon),
             std::static_pointer_cast<display::DisplayObject>(titleLabel)}) {
        if (part) {
            sideIcon->addChild(part);
        }
    }
    if (titleLabel) {
        titleLabel->setText(common::Localization::getString(title));
    }
}

// Coins fly to the second icon and not to the bullet. If the record leaves it out, makePath() aims
// at the plate's own origin.
std::shared_ptr<display::DisplayObject> CoinsView::iconTarget() const
{
    return secondIcon;
}

void DiamondsView::registerClass()
{
    common::ComponentRegistry::add<DiamondsView>(NAME);
}

void ClubsView::registerClass()
{
    common::ComponentRegistry::add<ClubsView>(NAME);
}

void HeartsView::registerClass()
{
    common::ComponentRegistry::add<HeartsView>(NAME);
}

void SpadesView::registerClass()
{
    common::ComponentRegistry::add<SpadesView>(NAME);
}

void LifeView::registerClass()
{
    common::ComponentRegistry::add<LifeView>(NAME);
}

} // namespace quor::solitaire
