#pragma once

#include <filesystem>
#include <string>

namespace quor::bench {

/// A new empty folder under the system's temporary folder, named after prefix, or an empty path
/// when none can be made.
std::filesystem::path freshFolder(const std::string& prefix);

/// The first argument that turns the bench into the bare window the start-up figure is measured
/// against: it opens an SDL window with a GL ES context, draws one frame, says "drawn" and ends.
inline constexpr const char* BareWindowFlag = "--bare-window";
/// The first argument that turns the bench into the game at rest (see RestBench).
inline constexpr const char* AtRestFlag = "--at-rest";

int bareWindowMain();
/// Runs the game in this process with the real clock, led by taps from screen to screen; prints one
/// line of "FRAMES CPU_SECONDS WALL_SECONDS" for a few seconds on each screen once it has settled.
int atRestMain();

/// Start to a drawn login screen against a bare window, in fresh processes.
void measureStartup();
/// Frames drawn and CPU used by screens at rest, in a fresh process.
void measureAtRest();

} // namespace quor::bench
