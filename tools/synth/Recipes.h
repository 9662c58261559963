#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace synth {

/// One sound of the game: the asset id it ships under and how to make it.
struct Recipe {
    std::string id;
    std::function<Samples()> render;
};

/// The card sounds, chimes and click, then the five music loops, in shipping order.
const std::vector<Recipe>& recipes();

/// Peaks the takes are scaled to: soft card sounds, brighter chimes, music left headroom.
constexpr double kCardPeak = 0.5;
constexpr double kChimePeak = 0.6;
constexpr double kClickPeak = 0.4;
constexpr double kMusicPeak = 0.7;

Samples renderLoop(int track);

} // namespace synth
