/*
 * Holds the five music loops as tables of notes and renders one of them on request. renderLoop
 * walks the bars and adds pads, a bass, an arpeggio and a tune into one shared buffer, then cuts
 * it to the loop's length, fades its ends and scales it. Pitches are MIDI note numbers, but the
 * arpeggio holds positions within the bar's chord, so a changed chord changes its arpeggio too.
 * All timing follows from the tempo.
 */
#include "Recipes.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBar = 8;
constexpr double kPluckLength = 1.3;
constexpr double kPadAttack = 0.7;

/// A calm loop: eight bars of chords (lowest note first), an eighth-note arpeggio over each and
/// a slow tune on top (one note a beat, 0 a rest). The last bar thins out and breathes, so that
/// the loop restarts from near silence without a seam.
struct Score {
    // At 72 a beat lasts 0.833 s, a bar 3.333 s and the whole loop 26.67 s.
    double bpm;
    std::array<std::array<int, 4>, kBars> chords;
    // Each entry must be 0 to 3, as it indexes the chord without a range check.
    std::array<int, kStepsPerBar> arpeggio;
    std::array<int, kBars * kBeatsPerBar> tune;
};

const std::array<Score, 5> kScores = {{
    {72,
        {{{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59}, {40, 47, 55, 59}, {45, 52, 55, 60},
            {38, 45, 53, 57}, {43, 50, 53, 59}}},
        {0, 1, 2, 3, 2, 1, 2, 3},
        {76, 0, 74, 72, 72, 0, 71, 0, 69, 0, 72, 0, 71, 0, 67, 0, 71, 0, 72, 74, 72, 0, 69, 0, 69, 0, 67, 65, 67, 0, 0,
            0}},
    {66,
        {{{50, 57, 62, 66}, {47, 54, 59, 62}, {43, 50, 59, 62}, {45, 52, 57, 61}, {42, 49, 57, 61}, {43, 50, 55, 59},
            {40, 47, 55, 59}, {45, 52, 57, 61}}},
        {0, 2, 1, 3, 1, 2, 1, 3},
        {78, 0, 0, 76, 74, 0, 0, 0, 74, 0, 76, 0, 73, 0, 0, 0, 73, 0, 0, 71, 71, 0, 74, 0, 71, 0, 69, 0, 69, 0, 0, 0}},
    {76,
        {{{45, 52, 57, 60}, {41, 48, 57, 60}, {48, 55, 60, 64}, {43, 50, 55, 59}, {45, 52, 57, 60}, {38, 45, 53, 57},
            {40, 47, 52, 56}, {45, 52, 57, 60}}},
        {0, 1, 2, 1, 3, 1, 2, 1},
        {72, 0, 71, 69, 72, 0, 0, 0, 76, 0, 74, 72, 71, 0, 0, 0, 69, 0, 72, 0, 74, 0, 72, 0, 71, 0, 68, 0, 69, 0, 0,
            0}},
    {70,
        {{{41, 48, 57, 60}, {38, 45, 53, 57}, {46, 53, 58, 62}, {48, 55, 58, 64}, {45, 52, 57, 60}, {43, 50, 55, 58},
            {46, 53, 58, 62}, {48, 55, 60, 64}}},
        {0, 3, 2, 1, 2, 3, 2, 1},
        {72, 0, 69, 0, 74, 0, 72, 0, 70, 0, 74, 0, 72, 0, 0, 0, 69, 0, 72, 0, 70, 0, 67, 0, 65, 0, 67, 0, 69, 0, 0, 0}},
    {80,
        {{{43, 50, 55, 59}, {40, 47, 55, 59}, {48, 55, 60, 64}, {50, 57, 62, 66}, {47, 54, 59, 62}, {48, 55, 60, 64},
            {45, 52, 57, 60}, {50, 57, 62, 66}}},
        {0, 1, 2, 3, 1, 2, 3, 2},
        {71, 0, 74, 0, 79, 0, 78, 76, 76, 0, 74, 0, 72, 0, 74, 0, 71, 0, 72, 0, 74, 0, 76, 74, 72, 0, 69, 0, 66, 0, 0,
            0}},
}};

} // namespace

Samples renderLoop(int track)
{
    // Tracks count from 1. Any number outside 1 to 5 makes at() throw; 0 does so too, because -1
    // becomes a huge index.
    const auto& score = kScores.at(static_cast<std::size_t>(track - 1));
    const double beat = 60.0 / score.bpm;
    const double bar = beat * kBeatsPerBar;
    const double step = bar / kStepsPerBar;
    const double loopLength = bar * kBars;
    Samples out(static_cast<std::size_t>(loopLength * kSampleRate), 0.0F);

    for (int b = 0; b < kBars; ++b) {
        const bool last = b == kBars - 1;
        const double start = b * bar;
        const auto& chord = score.chords[static_cast<std::size_t>(b)];
        // Pads overlap into the next bar, except at the end of the loop, where they fade out.
        const Envelope pad{kPadAttack, last ? 0.9 : 3.0, last ? bar : bar + 0.6, last ? bar * 0.6 : 0.6};
        // Starts at the second note: the lowest is played on its own below, louder, an octave down
        // and without detuning, which keeps the bass from beating.
        for (std::size_t n = 1; n < chord.size(); ++n) {
            addTone(out, start, midiToHz(chord[n]), {1.0, 0.25, 0.08}, pad, 0.09, 6);
        }
        addTone(out, start, midiToHz(chord[0] - 12), {1.0, 0.3}, pad, 0.22);
        // The last bar plays four of its eight steps, leaving its second half to the dying notes.
        const int steps = last ? kStepsPerBar / 2 : kStepsPerBar;
        for (int s = 0; s < steps; ++s) {
            const double at = start + s * step;
            // In the first score's first bar, step 1 picks chord note 55 and plays it an octave
            // up, as 67.
            const int note = chord[static_cast<std::size_t>(score.arpeggio[static_cast<std::size_t>(s)])] + 12;
            // Keeps a pluck inside the loop. At 80 beats a minute the last one starts 1.875 s
            // before the end and keeps its full length; the limit would begin to act above about
            // 115.
            const double length = std::min(kPluckLength, loopLength - at);
            addTone(out, at, midiToHz(note), {1.0, 0.45, 0.2, 0.08}, {0.004, 0.28, length, 0.05}, 0.12);
        }
        for (int k = 0; k < kBeatsPerBar; ++k) {
            const int note = score.tune[static_cast<std::size_t>(b * kBeatsPerBar + k)];
            const double at = start + k * beat;
            // A bell with under a second left would have to die too abruptly, so it is left out.
            if (note == 0 || loopLength - at < 1.0) {
                continue;
            }
            // A bell lasts nine half-lives, so dividing the time left by nine makes it end with
            // the loop. With 1.8 s left the half-life is 0.2 s.
            addBell(out, at, midiToHz(note), 0.14, std::min(0.5, (loopLength - at) / 9));
        }
    }
    // The voices enlarge the buffer when they run past its end, so the exact loop length is
    // restored before the fade is laid on the final samples.
    out.resize(static_cast<std::size_t>(loopLength * kSampleRate));
    fadeEnds(out, 0.01);
    normalise(out, kMusicPeak);
    return out;
}

} // namespace synth
