/*
 * Defines the short sounds and lists them together with the music loops. Each sound helper starts
 * from an empty take, adds its voices, fades the ends and scales the result last, so that the fade
 * cannot lower the peak just set. The list holds closures, so building it renders nothing: samples
 * are made when a caller invokes render. The noise seeds are fixed, which makes every render of a
 * sound repeat the same take.
 */
#include "Recipes.h"

namespace synth {

namespace {

// Shorter than kLead, so the opening fade (176 samples) ends within the leading silence (264
// samples) and does not soften the attack.
constexpr double kEdgeFade = 0.004;
// A few milliseconds of silence before the onset: the encoder rings ahead of a sharp attack.
constexpr double kLead = 0.006;

struct Rustle {
    double fromHz;
    double toHz;
    double halfLife;
    double thumpHz;
    double thumpGain;
    std::uint32_t seed;
};

/// A card turning or landing: a short band of noise over a soft low thump.
Samples cardSound(const Rustle& r)
{
    Samples out;
    // After six half-lives the noise has fallen to about a sixtieth, and the 0.02 s release takes
    // away the rest. A half-life of 0.018 gives 0.108 s.
    const double length = r.halfLife * 6;
    addNoise(out, kLead, {0.002, r.halfLife, length, 0.02}, r.fromHz, r.toHz, 1.4, 1.0, r.seed);
    addTone(out, kLead, r.thumpHz, {1.0, 0.2}, {0.003, r.halfLife * 0.7, length, 0.02}, r.thumpGain);
    fadeEnds(out, kEdgeFade);
    normalise(out, kCardPeak);
    return out;
}

/// A card sliding across the table: noise that swells and glides.
Samples whoosh(double fromHz, double toHz, std::uint32_t seed)
{
    Samples out;
    // The fall alone would leave about a ninth of the level at 0.42 s, hence the long release of
    // 0.12 s.
    addNoise(out, kLead, {0.14, 0.09, 0.42, 0.12}, fromHz, toHz, 0.9, 1.0, seed);
    fadeEnds(out, kEdgeFade);
    normalise(out, kCardPeak);
    return out;
}

// One bell of a chime: seconds after the lead, MIDI note and gain. The gains only set the balance
// between strikes, since the sum is rescaled afterwards.
struct Strike {
    double at;
    double note;
    double gain;
};

Samples chime(const std::vector<Strike>& strikes, double halfLife)
{
    Samples out;
    for (const auto& s : strikes) {
        addBell(out, kLead + s.at, midiToHz(s.note), s.gain, halfLife);
    }
    fadeEnds(out, kEdgeFade);
    normalise(out, kChimePeak);
    return out;
}

Samples click()
{
    Samples out;
    addTone(out, kLead, 1320, {1.0, 0.15}, {0.001, 0.007, 0.045, 0.01}, 1.0);
    addNoise(out, kLead, {0.001, 0.004, 0.03, 0.01}, 3000, 2500, 2.0, 0.3, 7);
    fadeEnds(out, 0.002);
    normalise(out, kClickPeak);
    return out;
}

std::vector<Recipe> build()
{
    std::vector<Recipe> list = {
        {"cardflip1",
            [] {
                return cardSound({2600, 1500, 0.018, 170, 0.25, 11});
            }},
        {"cardflip2",
            [] {
                return cardSound({2300, 1400, 0.02, 160, 0.25, 23});
            }},
        {"cardflip3",
            [] {
                return cardSound({2900, 1700, 0.016, 180, 0.2, 37});
            }},
        {"cardflip_other",
            [] {
                return cardSound({2000, 1200, 0.022, 150, 0.3, 41});
            }},
        {"cardflip_player",
            [] {
                return cardSound({3100, 1900, 0.017, 190, 0.22, 53});
            }},
        {"cardplace1",
            [] {
                return cardSound({1300, 700, 0.03, 120, 0.5, 67});
            }},
        {"cardwhoosh1", [] { return whoosh(500, 2200, 71); }},
        {"cardwhoosh2", [] { return whoosh(1800, 450, 83); }},
        {"achievprogress",
            [] {
                return chime({{0, 88, 0.8}, {0.09, 95, 0.7}}, 0.12);
            }},
        {"achievement",
            [] {
                return chime({{0, 84, 0.8}, {0.1, 88, 0.75}, {0.2, 91, 0.7}, {0.3, 96, 0.8}}, 0.22);
            }},
        {"notification",
            [] {
                return chime({{0, 79, 0.8}, {0.14, 86, 0.8}}, 0.16);
            }},
        {"button", [] { return click(); }},
    };
    // The track number is captured by value because the closure outlives the loop variable. The
    // range must match the scores that renderLoop can look up.
    for (int track = 1; track <= 5; ++track) {
        list.push_back({"background_0" + std::to_string(track), [track] { return renderLoop(track); }});
    }
    return list;
}

} // namespace

const std::vector<Recipe>& recipes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Recipe> list = build();
    return list;
}

} // namespace synth
