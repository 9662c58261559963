/*
 * Maps linear progress to eased progress through a table of curves. ease() brings its input into
 * [0, 1], answers both ends itself and hands the rest to the curve that entry() finds. The same
 * table holds the names, so easeName() and easeNamed() reverse each other for listed kinds. The
 * functions share constant data only and keep no state between calls.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quor {

namespace {
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticDecay = 10.0;
constexpr double kBounceScale = 7.5625;
constexpr double kBounceSpan = 2.75;

double quadIn(double t)
{
    return t * t;
}
double quadOut(double t)
{
    // The ease-in curve turned around, 1 - in(1 - t): halfway in time it is already at 0.75.
    return 1.0 - (1.0 - t) * (1.0 - t);
}
double quadInOut(double t)
{
    // Both halves give 0.5 at t = 0.5 with the same slope, so there is no jump or kink in the
    // middle.
    return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
}
double cubicIn(double t)
{
    return t * t * t;
}
double cubicOut(double t)
{
    return 1.0 - std::pow(1.0 - t, 3.0);
}
double cubicInOut(double t)
{
    return t < 0.5 ? 4.0 * t * t * t : 1.0 - 4.0 * std::pow(1.0 - t, 3.0);
}
double quintIn(double t)
{
    return std::pow(t, 5.0);
}
double quintOut(double t)
{
    return 1.0 - std::pow(1.0 - t, 5.0);
}
double backIn(double t)
{
    // Negative until t reaches 1.70158 / 2.70158, about 0.63, with a low of about -0.1; backOut()
    // mirrors this into an overshoot above 1.
    return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
}
double backOut(double t)
{
    return 1.0 - backIn(1.0 - t);
}

double elasticOut(double t)
{
    // The formula does not quite end on 1: at t = 1 the sine is 0.5 and the decay 1/1024, which
    // would leave about 1.0005.
    if (t <= 0.0 || t >= 1.0) {
        return t;
    }
    const double phase = (t - kElasticPeriod / 4.0) * (2.0 * std::numbers::pi) / kElasticPeriod;
    return std::pow(2.0, -kElasticDecay * t) * std::sin(phase) + 1.0;
}

double bounceOut(double t)
{
    // Four arcs of falling height; the breakpoints are where each arc touches the ground.
    if (t < 1.0 / kBounceSpan) {
        return kBounceScale * t * t;
    }
    if (t < 2.0 / kBounceSpan) {
        // Shifts t to the middle of the arc, where the curve is lowest. The half-width is 0.5 /
        // 2.75, so the square term adds 0.25 at the edges and meets the neighbouring arcs at 1.
        t -= 1.5 / kBounceSpan;
        return kBounceScale * t * t + 0.75;
    }
    if (t < 2.5 / kBounceSpan) {
        t -= 2.25 / kBounceSpan;
        return kBounceScale * t * t + 0.9375;
    }
    t -= 2.625 / kBounceSpan;
    return kBounceScale * t * t + 0.984375;
}

struct EaseEntry {
    Ease kind;
    std::string_view name;
    double (*curve)(double);
};

// Rows are found by kind or name, not by position, but the first row doubles as entry()'s fallback
// and must stay Linear to keep that result.
constexpr std::array kEases{
    EaseEntry{Ease::Linear, "linear", [](double t) { return t; }},
    EaseEntry{Ease::QuadIn, "quadIn", quadIn},
    EaseEntry{Ease::QuadOut, "quadOut", quadOut},
    EaseEntry{Ease::QuadInOut, "quadInOut", quadInOut},
    EaseEntry{Ease::CubicIn, "cubicIn", cubicIn},
    EaseEntry{Ease::CubicOut, "cubicOut", cubicOut},
    EaseEntry{Ease::CubicInOut, "cubicInOut", cubicInOut},
    EaseEntry{Ease::QuintIn, "quintIn", quintIn},
    EaseEntry{Ease::QuintOut, "quintOut", quintOut},
    EaseEntry{Ease::BackIn, "backIn", backIn},
    EaseEntry{Ease::BackOut, "backOut", backOut},
    EaseEntry{Ease::ElasticOut, "elasticOut", elasticOut},
    EaseEntry{Ease::BounceOut, "bounceOut", bounceOut},
};

const EaseEntry& entry(Ease kind)
{
    const auto found = std::find_if(kEases.begin(), kEases.end(), [kind](const auto& e) { return e.kind == kind; });
    return found == kEases.end() ? kEases.front() : *found;
}
} // namespace

double ease(Ease kind, double t)
{
    // std::clamp would let NaN through, since its comparisons are all false.
    if (std::isnan(t)) {
        return 0.0;
    }
    t = std::clamp(t, 0.0, 1.0);
    // Pin the ends exactly: a tween that lands on its target must land there to the last bit.
    if (t == 0.0 || t == 1.0) {
        return t;
    }
    return entry(kind).curve(t);
}

std::string_view easeName(Ease kind)
{
    return entry(kind).name;
}

Ease easeNamed(std::string_view name)
{
    // The match is exact and case-sensitive. The fallback here is QuadOut, unlike entry(), which
    // falls back to the first row.
    const auto found = std::find_if(kEases.begin(), kEases.end(), [name](const auto& e) { return e.name == name; });
    return found == kEases.end() ? Ease::QuadOut : found->kind;
}

} // namespace quor
