/*
 * Checks the easing curves by value: a table of curves and halfway values drives one loop over
 * both ends, the midpoint and the round trip through the curve's name. A second test samples the
 * quintic pair away from the midpoint and feeds in out-of-range, NaN and unknown-name input.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quor;

namespace {
struct EaseCase {
    Ease kind;
    double atHalf;
};

// Values at one half worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5},
    {Ease::QuadIn, 0.25},
    {Ease::QuadOut, 0.75},
    {Ease::QuadInOut, 0.5},
    {Ease::CubicIn, 0.125},
    {Ease::CubicOut, 0.875},
    {Ease::CubicInOut, 0.5},
    {Ease::QuintIn, 0.03125},
    {Ease::QuintOut, 0.96875},
    {Ease::BackIn, -0.0876975},
    {Ease::BackOut, 1.0876975},
    {Ease::ElasticOut, 1.0 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2.0 * M_PI / 0.3)},
    {Ease::BounceOut, 0.765625},
};
} // namespace

TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndPassesItsHalfwayValue)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.kind)));
        EXPECT_EQ(ease(c.kind, 0.0), 0.0);
        EXPECT_EQ(ease(c.kind, 1.0), 1.0);
        EXPECT_NEAR(ease(c.kind, 0.5), c.atHalf, 1e-6);
        EXPECT_EQ(easeNamed(easeName(c.kind)), c.kind);
    }
}

TEST(Easing, QuinticCurvesFollowTheirPowersAndOutOfRangeInputIsClamped)
{
    for (double t : {0.1, 0.3, 0.7, 0.9}) {
        EXPECT_NEAR(ease(Ease::QuintIn, t), std::pow(t, 5.0), 1e-12);
        // QuintOut is QuintIn mirrored about the centre: at t = 0.9 it gives 1 - 0.1^5 = 0.99999.
        EXPECT_NEAR(ease(Ease::QuintOut, t), 1.0 - std::pow(1.0 - t, 5.0), 1e-12);
    }
    EXPECT_EQ(ease(Ease::BackOut, -3.0), 0.0);
    EXPECT_EQ(ease(Ease::BackOut, 7.0), 1.0);
    // NaN compares false with both bounds, so clamping by comparison alone could let it through.
    EXPECT_EQ(ease(Ease::QuadOut, std::nan("")), 0.0);
    EXPECT_EQ(easeNamed("noSuchEase"), Ease::QuadOut);
}
