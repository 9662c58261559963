#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quor::bench {

/// One line of the table the bench prints after its runs: a measured figure and the floor it
/// must hold, as ratios and counts taken in the same run.
struct Figure {
    std::string name;
    double value;
    std::string floor;
    bool holds;
};

inline std::vector<Figure>& figures()
{
    static std::vector<Figure> list;
    return list;
}

inline double millisecondsOf(const std::function<void()>& work, int times)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        work();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / times;
}

/// The configuration's figures: load against the bare XML parse, lookups by list length.
void measureConfiguration();
/// What a second widget of a picture already loaded costs: decodes and uploads.
void measureSecondWidget();
/// A full particle channel against the same quads by bare GL; frames without births; an ended effect.
void measureParticles();
/// The game server on loopback: many clients playing at once, the match-list poll against the
/// matches stored, and a turn upload against a bare durable write.
void measureServer();
/// Two hundred clients playing a hundred matches at once: requests made and failed, time taken.
void measureMatchPlay();

} // namespace quor::bench
