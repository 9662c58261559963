#pragma once

#include <string_view>

namespace quor {

/// The shapes a tween's progress can follow. Out eases start fast and land softly; QuadOut is the
/// default of every tween.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuintIn,
    QuintOut,
    BackIn,
    BackOut,
    ElasticOut,
    BounceOut,
};

/// The eased progress of a linear progress t in [0, 1]. Every ease maps 0 to 0 and 1 to 1; back and
/// elastic overshoot in between. t outside [0, 1] is clamped.
double ease(Ease kind, double t);

/// The ease's name as layouts and effect files write it: "quadOut".
std::string_view easeName(Ease kind);
/// The ease of that name; unknown names give the default, QuadOut.
Ease easeNamed(std::string_view name);

} // namespace quor
