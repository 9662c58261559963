/*
 * Provides the voices and the finishing steps from which takes are built. Each voice turns its
 * start and length into sample positions, enlarges the take if it is too short, and adds its
 * signal to what is already there, so voices can overlap freely. An Envelope gives the level at a
 * time counted from the voice's own start. The sum may pass full scale while voices are being
 * added; fading and normalising work on the whole take and therefore come after the last voice.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kA4 = 440;
constexpr int kA4Note = 69;
constexpr double kSemitones = 12;
constexpr double kCentsPerOctave = 1200;
constexpr std::uint32_t kLcgMul = 1664525U;
constexpr std::uint32_t kLcgAdd = 1013904223U;
constexpr double kTwoTo32 = 4294967296.0;

// Rounds down, and treats a negative time as 0: 0.006 s is sample 264.
std::size_t sampleAt(double seconds)
{
    return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
}

// Only ever grows the take, with silence, so sound already mixed in is kept.
void ensure(Samples& out, std::size_t size)
{
    if (out.size() < size) {
        out.resize(size, 0.0F);
    }
}

// The ratio multiplies the bell's base frequency and the decay multiplies its half-life, so a
// decay below 1 dies sooner.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

} // namespace

double Envelope::at(double t) const
{
    if (t < 0 || t > length) {
        return 0;
    }
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // The fall is counted from the end of the attack: with an attack of 0.14 and a half-life of
    // 0.09, the level is down to half at 0.23 s.
    const double fall = std::exp2(-std::max(0.0, t - attack) / halfLife);
    const double left = length - t;
    const double tail = release > 0 && left < release ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / release) : 1.0;
    // A smooth rise: a linear one clicks on low notes.
    return (0.5 - 0.5 * std::cos(std::numbers::pi * rise)) * fall * tail;
}

double Noise::next()
{
    // Relies on unsigned 32-bit wrap-around as the generator's modulus; a wider or signed type
    // would break the sequence.
    _state = _state * kLcgMul + kLcgAdd;
    return 2.0 * (static_cast<double>(_state) / kTwoTo32) - 1.0;
}

double midiToHz(double note)
{
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return kA4 * std::exp2((note - kA4Note) / kSemitones);
}

void addTone(Samples& out, double start, double hz, const std::vector<double>& partials, const Envelope& envelope,
    double gain, double detuneCents)
{
    const auto first = sampleAt(start);
    const auto count = sampleAt(envelope.length);
    ensure(out, first + count);
    const double detune = std::exp2(detuneCents / kCentsPerOctave);
    // Two copies sound when detuned, so each gets half the gain.
    const double copies = detuneCents != 0 ? 0.5 : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double value = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double f = hz * static_cast<double>(p + 1);
            // A partial at or above half the sample rate would fold back as a false lower pitch.
            // The partials rise in frequency, so the first one too high ends the loop.
            if (f * detune >= kSampleRate / 2.0) {
                break;
            }
            value += partials[p] * std::sin(kTwoPi * f * t);
            if (detuneCents != 0) {
                // The phase offset keeps the copies from starting in step. Six cents above 440 Hz
                // is about 441.5 Hz, a slow beat of 1.5 a second.
                value += partials[p] * std::sin(kTwoPi * f * detune * t + 1.0);
            }
        }
        out[first + i] += static_cast<float>(gain * copies * value * envelope.at(t));
    }
}

void addBell(Samples& out, double start, double hz, double gain, double halfLife)
{
    static const Partial partials[]
        = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.7}, {2.76, 0.25, 0.45}, {4.07, 0.12, 0.3}, {5.4, 0.06, 0.2}};
    const double length = halfLife * 9;
    const auto first = sampleAt(start);
    const auto count = sampleAt(length);
    ensure(out, first + count);
    const Envelope shape{0.003, halfLife, length, 0.05};
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double value = 0;
        for (const auto& partial : partials) {
            const double f = hz * partial.ratio;
            if (f >= kSampleRate / 2.0) {
                continue;
            }
            value += partial.gain * std::exp2(-t / (halfLife * partial.decay)) * std::sin(kTwoPi * f * t);
        }
        // Each partial already carries its own decay, so the division cancels the envelope's fall
        // and leaves its attack and release, apart from a constant factor just above 1.
        out[first + i] += static_cast<float>(gain * value * shape.at(t) / std::exp2(-t / halfLife));
    }
}

void addNoise(Samples& out, double start, const Envelope& envelope, double fromHz, double toHz, double q, double gain,
    std::uint32_t seed)
{
    const auto first = sampleAt(start);
    const auto count = sampleAt(envelope.length);
    ensure(out, first + count);
    // Noise sets the lowest bit of its seed, so 10 and 11 would sound the same.
    Noise noise(seed);
    // A state-variable band-pass, retuned each sample along the glide.
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        // Glides by equal ratios, as pitch is heard: halfway from 500 to 2200 Hz is about 1049 Hz.
        // Both ends must be above zero.
        const double hz = fromHz * std::pow(toHz / fromHz, along);
        // The cap of 7350 Hz keeps this coefficient at 1 or below, which keeps the filter from
        // running away.
        const double f = 2 * std::sin(std::numbers::pi * std::min(hz, kSampleRate / 6.0) / kSampleRate);
        // Uses band and low from the previous sample, so the three updates must stay in this
        // order. A larger q damps less and narrows the band.
        const double high = noise.next() - low - band / q;
        band += f * high;
        low += f * band;
        out[first + i] += static_cast<float>(gain * band * envelope.at(t));
    }
}

double peakOf(const Samples& samples)
{
    double peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

void normalise(Samples& out, double peak)
{
    const double now = peakOf(out);
    // A silent or empty take is left alone, as there is no peak to divide by.
    if (now <= 0) {
        return;
    }
    const auto scale = static_cast<float>(peak / now);
    for (auto& s : out) {
        s *= scale;
    }
}

void fadeEnds(Samples& out, double seconds)
{
    // At most half the take, so that the two fades cannot overlap in a very short one.
    const auto count = std::min(sampleAt(seconds), out.size() / 2);
    for (std::size_t i = 0; i < count; ++i) {
        const auto gain = static_cast<float>(
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(count)));
        out[i] *= gain;
        out[out.size() - 1 - i] *= gain;
    }
}

} // namespace synth
