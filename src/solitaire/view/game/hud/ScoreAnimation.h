#pragma once

#include "common/ui/QuorComponent.h"
#include "common/ui/QuorVFX.h"
#include "core/platform/CacheContent.h"

#include <cstdint>
#include <memory>

namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

/// The points of one move, shown as copies of a particle effect that fly between the card and
/// the coin bar a little apart: from the card for points won, to it for points lost. The table
/// makes one at the card's place and adds it to the table; the copies are added to that same
/// parent and go with it. It disposes itself once the last copy's particles have run out, and
/// flies nothing once it has been taken off its parent.
class ScoreAnimation : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.hud::ScoreAnimation";
    /// Of the particle life, the part that a copy takes to fly.
    static constexpr double FLIGHT_PART_OF_LIFE = 0.9;
    /// No move scores near this; an amount from a peer's record may, and must not flood the table.
    static constexpr std::int32_t MAX_COPIES = 50;

    std::shared_ptr<common::QuorVFX> vfxMove;
    double vfxDestX = 90;
    double vfxDestY = 50;
    double vfxPointsMultiplier = 1;
    double delayForEachVFX = 0.25;

    QUOR_FIELDS(
        ScoreAnimation, (common::QuorComponent), (vfxMove, vfxDestX, vfxDestY, vfxPointsMultiplier, delayForEachVFX))

    explicit ScoreAnimation(std::int32_t points = 0);

    static void registerClass();

    std::int32_t points() const { return _points; }
    /// Copies to fly: |points| times the multiplier, cut to a whole number and to MAX_COPIES; at
    /// least one flies.
    std::int32_t pointsUsed() const { return _pointsUsed; }
    std::int32_t spawnedCount() const { return _spawned; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void draw() override;
    void onDispose() override;

private:
    void spawn(const core::CacheContent& source);
    void flyCopy(const core::CacheContent& source, double& lifetime);

    std::int32_t _points;
    std::int32_t _pointsUsed = 0;
    std::int32_t _spawned = 0;
    bool _firstLayout = true;
    std::shared_ptr<core::DelayedCall> _nextSpawn;
    std::shared_ptr<core::DelayedCall> _selfDispose;
};

} // namespace quor::solitaire
