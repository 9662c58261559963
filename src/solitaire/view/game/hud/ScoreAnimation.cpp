/*
 * Turns one score into a timed chain of flying particle copies. The first draw() that finds
 * vfxMove asks it for the effect's source; spawn() then flies one copy, counts it, and schedules
 * either the next copy or the component's own disposal. The copies belong to the parent, so they
 * do not depend on this component staying alive. onDispose() cancels whichever delayed call is
 * still pending.
 */
#include "solitaire/view/game/hud/ScoreAnimation.h"

#include "common/particles/FastEmitter.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/Vfx.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace quor::solitaire {

namespace {

/// The particle life an effect without channels is taken to have, as a channel's default.
constexpr double DEFAULT_LIFETIME = 2;

// Bytes are tried before JSON. A source with neither throws, and spawn() handles that.
std::shared_ptr<common::Vfx> effectFrom(const core::CacheContent& source)
{
    if (auto bytes = source.bytes()) {
        return common::Vfx::readAMF(std::move(bytes));
    }
    if (const auto* value = source.value()) {
        auto effect = common::Vfx::createVFXFromJsonObject(*value);
        effect->jsonObject = source;
        return effect;
    }
    throw std::runtime_error("the score effect is neither AMF3 bytes nor a JSON object");
}

// Only the first channel is consulted, so its particle life stands for the whole effect.
double lifetimeOf(const common::Vfx& effect)
{
    const auto& channels = effect.emitters();
    if (channels.empty() || !channels.front()->pIP()) {
        return DEFAULT_LIFETIME;
    }
    return channels.front()->pIP()->particleLifetime;
}

} // namespace

ScoreAnimation::ScoreAnimation(std::int32_t points) : _points(points)
{
}

void ScoreAnimation::registerClass()
{
    common::ComponentRegistry::add<ScoreAnimation>(NAME);
}

void ScoreAnimation::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // The source of the copies, never shown itself.
    marks.skinnable("vfxMove", {.delayParenting = true})
        .exposed("vfxDestX")
        .exposed("vfxDestY")
        .exposed("vfxPointsMultiplier")
        .exposed("delayForEachVFX");
}

void ScoreAnimation::onCreate()
{
    common::QuorComponent::onCreate();
    // Taken once, with the multiplier as the record tunes it.
    const double copies = std::abs(static_cast<double>(_points)) * vfxPointsMultiplier;
    // Bounded while still a double, because casting a value beyond the int32 range is undefined.
    // For example, -25 points at a multiplier of 0.5 give 12.5 and then 12, while 500 points at 1
    // give 50.
    const double bounded = std::min(copies, static_cast<double>(MAX_COPIES));
    // A zero, negative, infinite or NaN product gives 0, not the maximum.
    _pointsUsed = std::isfinite(copies) && copies > 0 ? static_cast<std::int32_t>(bounded) : 0;
    setTouchable(false);
}

void ScoreAnimation::draw()
{
    common::QuorComponent::draw();
    // Without vfxMove the flag stays set, so a later draw tries again.
    if (!_firstLayout || !vfxMove) {
        return;
    }
    // Cleared before the request, so that redraws cannot start a second chain.
    _firstLayout = false;
    vfxMove->addOnJSON(bind([this](const core::CacheContent& source) { spawn(source); }));
}

void ScoreAnimation::spawn(const core::CacheContent& source)
{
    _nextSpawn.reset();
    // Off its parent there is nowhere to put a copy, and returning here schedules nothing more.
    if (!parent()) {
        return;
    }
    double lifetime = DEFAULT_LIFETIME;
    try {
        flyCopy(source, lifetime);
    } catch (const std::exception& error) {
        core::Log::error("ScoreAnimation: ", error.what());
        // The next copies would use the same source, so a failure ends the whole chain.
        dispose();
        return;
    }
    ++_spawned;
    // The count is tested after the flight, which is why one copy flies even when _pointsUsed is
    // 0. With 3, two more calls follow, each one delay after the last, and the third copy leads to
    // disposal.
    if (_spawned < _pointsUsed) {
        _nextSpawn = core::DelayedCall::call(delayForEachVFX, bind([this, source] { spawn(source); }));
        return;
    }
    _selfDispose = core::DelayedCall::call(lifetime, bind([this] { dispose(); }));
}

void ScoreAnimation::flyCopy(const core::CacheContent& source, double& lifetime)
{
    auto effect = effectFrom(source);
    // Passed back to spawn(), which times the disposal by the last copy's particle life.
    lifetime = lifetimeOf(*effect);
    auto copy = create<common::VfxDisplay>(std::move(effect));
    copy->setTouchable(false);
    // Points won fly from the card to the coin bar, points lost the other way. Both ends are in
    // the parent's points, where the copy is drawn.
    const bool won = _points > 0;
    const double fromX = won ? x() : vfxDestX;
    const double fromY = won ? y() : vfxDestY;
    const double toX = won ? vfxDestX : x();
    const double toY = won ? vfxDestY : y();
    copy->setPosition(fromX, fromY);
    parent()->addChild(copy);
    // A life of 2 gives a flight of 1.8, so the copy arrives shortly before that life is over.
    auto flight = Juggler::main().tween(copy, FLIGHT_PART_OF_LIFE * lifetime);
    animateX(*flight, copy, toX);
    animateY(*flight, copy, toY);
}

void ScoreAnimation::onDispose()
{
    // Both callbacks lead back into this object, so they are cancelled before the base class is
    // torn down.
    for (auto* call : {&_nextSpawn, &_selfDispose}) {
        if (*call) {
            (*call)->dispose();
            call->reset();
        }
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
