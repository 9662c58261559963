#pragma once

#include "app/robot/RobotLook.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quor {
class EngineHost;
}

namespace quor::app {

/// What the robot reads of the game, besides the widgets: filled by whoever starts the game.
struct RobotWorld {
    /// The id of the screen shown.
    std::function<std::string()> screen;
    /// The busy overlay is up.
    std::function<bool()> busy;
    /// Every popup, overlay and cutscene that is up, by class.
    std::function<std::vector<std::string>()> popups;
    /// The game on screen ({"id","status","myTurn","onHead"}), or null off the table.
    std::function<nlohmann::ordered_json()> game;
    /// The cards of the table, or an empty list.
    std::function<nlohmann::ordered_json()> cards;
    /// {"coins", "gems": {"1".."5"}}.
    std::function<nlohmann::ordered_json()> wallet;
    /// The record of the game on screen, or null.
    std::function<nlohmann::ordered_json()> record;
    /// Signs in from the login screen by touches and keys; an error line, or empty when it worked.
    std::function<std::string(const std::string& name, const std::string& passphrase)> signIn;
};

/// The robot's side of the game: one command a line in, one line of JSON out. It acts only
/// through touches, keys and application events, on a window whose clock it moves: a waited
/// second is 60 frames of a sixtieth, and the clock stands still while a request or a file read
/// is out, so that a run does not depend on how fast this machine is.
class Robot {
public:
    static constexpr double FrameMs = 1000.0 / 60;
    /// The longest a wait may hold the clock for work out of the process before it gives up.
    static constexpr double LongestOutsideMs = 30000;

    explicit Robot(EngineHost& host, RobotWorld world = {});
    void setWorld(RobotWorld world) { _world = std::move(world); }

    /// Carries out one command; the answer is {"ok":true,…} or {"ok":false,"error":"…"}.
    std::string handle(const std::string& line);
    /// Every line the log writes; warnings and errors are kept for the next look.
    void noteLogLine(const std::string& line);

    /// Frames that advance the clock by a sixtieth each, holding it while work is out.
    /// False when work stayed out for LongestOutsideMs.
    bool waitFrames(int frames);

    void tap(double x, double y);
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void typeText(const std::string& text);
    void key(std::uint32_t code);

    const RobotLook& look() const { return _look; }

private:
    nlohmann::ordered_json run(
        const std::string& command, const std::vector<std::string>& words, const std::string& rest);
    nlohmann::ordered_json describe();
    void pointer(int kind, double x, double y);
    std::vector<std::string> takeWarnings();

    EngineHost& _host;
    RobotWorld _world;
    RobotLook _look;
    std::mutex _warningsLock;
    std::vector<std::string> _warnings;
};

} // namespace quor::app
