#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

/// A mono take in floating point, full scale 1. Every voice adds into it.
using Samples = std::vector<float>;

/// Attack, then an exponential fall with the given half-life; zero outside [0, length].
struct Envelope {
    double attack = 0.005;
    double halfLife = 0.1;
    double length = 1.0;
    /// Seconds of a final cosine fade to silence, so that no note ends on a step.
    double release = 0.02;

    double at(double t) const;
};

/// The small seeded noise source of the recipes: the same seed gives the same take.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed | 1U) { }
    /// Uniform in [-1, 1).
    double next();

private:
    std::uint32_t _state;
};

double midiToHz(double note);

/// A tone of harmonic partials (amplitudes of the 1st, 2nd... partial), optionally detuned by a
/// few cents against a copy of itself, as pads want.
void addTone(Samples& out, double start, double hz, const std::vector<double>& partials, const Envelope& envelope,
    double gain, double detuneCents = 0);
/// A bell: partials at inharmonic ratios, the higher ones dying faster.
void addBell(Samples& out, double start, double hz, double gain, double halfLife);
/// Filtered noise whose band centre glides from fromHz to toHz: the rustle and swish of cards.
void addNoise(Samples& out, double start, const Envelope& envelope, double fromHz, double toHz, double q, double gain,
    std::uint32_t seed);

/// Scales the take so that its peak is exactly peak.
void normalise(Samples& out, double peak);
/// A short cosine fade at each end: a take starts and ends on silence.
void fadeEnds(Samples& out, double seconds);
double peakOf(const Samples& samples);

} // namespace synth
