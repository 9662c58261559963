#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::app {

/// What the application object reaches in the rooms above it: the view root, the busy overlay,
/// the sign-in state, the music, the free-reward timers, and the loading steps of start-up.
/// ShellWiring fills every entry from the game's own classes; a test fills them with its own.
/// An empty entry does nothing (a question answers false).
struct ShellParts {
    using Done = std::function<void()>;
    using Progress = std::function<void(double)>;

    std::function<std::shared_ptr<display::DisplayObject>()> makeViewRoot;
    /// Fetches the branch's version record into the version model.
    std::function<void(const std::string& branch, Done done)> fetchVersion;
    /// The configuration of this client version and every file marked for preloading.
    std::function<void(Done done, Progress progress)> loadAssets;
    std::function<void(Done done)> loadStrings;
    /// Requests the first atlases; true when the loader is busy and will report through the two.
    std::function<bool(Progress progress, Done done)> warmAtlases;

    std::function<void(bool effect, bool veil)> busyStart;
    std::function<void()> busyStop;
    std::function<void()> busyDrain;

    std::function<bool()> inLoginProcess;
    std::function<bool()> loginHung;

    std::function<void(bool mute)> muteMusic;
    std::function<void()> loadMusic;
    /// The view root wakes the match poller.
    std::function<void()> viewActivated;
    std::function<void()> freeRewardsStart;
    std::function<void()> freeRewardsActivate;
    /// The deactivation's report of the waiting matches to the server and the icon.
    std::function<void()> reportBadgeCount;
    /// The particle scene on the 2D engine's surface, and its pause at deactivation.
    std::function<void()> makeScene;
    std::function<void(bool paused)> pauseScene;
};

} // namespace quor::app
