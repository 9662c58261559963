#pragma once

#include "app/robot/Robot.h"

namespace quor::app {

/// The robot's reading of this game: the screen, the busy overlay, the popups, the game on the
/// table and the wallet, and the sign-in by touches and keys through the device's sign-on panel.
class RobotGame {
public:
    static RobotWorld world(EngineHost& host, Robot& robot);

    /// From the login screen: the sign-in button, then the panel's name and passphrase fields and
    /// its own sign-in button, then waits until the login screen is left or says why not.
    static std::string signIn(EngineHost& host, Robot& robot, const std::string& name, const std::string& passphrase);

    /// The frames a sign-in may take before the robot gives up.
    static constexpr int SignInFrames = 60 * 30;
};

} // namespace quor::app
