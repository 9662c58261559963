#pragma once

#include "journeys/RobotProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::journeys {

/// A journey: robots over one fresh data folder, so they share the game's own server and its
/// database, each on a profile of its own. Every look must carry no warning but those a journey
/// allows with a reason, and a failure prints every robot's transcript and the end of its log.
class JourneyTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t Seed = 7;
    /// Long enough for the splash, the version check and the first screen.
    static constexpr int LaunchSeconds = 3;
    /// Long enough for a screen's slide and its requests.
    static constexpr int SettleSeconds = 2;

    void SetUp() override;
    void TearDown() override;

    /// Starts a robot on profile; launched, it has run LaunchSeconds.
    RobotProcess& launch(const std::string& profile);
    /// Quits robot after a last look, as a player closing the game, and launches the profile again.
    RobotProcess& restart(RobotProcess& robot, const std::string& profile);
    /// A last look for late warnings, then quit; the robot must end cleanly.
    void close(RobotProcess& robot);

    /// Sends command and expects it to succeed.
    nlohmann::json act(RobotProcess& robot, const std::string& command);
    /// Looks and expects no warning other than the allowed ones.
    nlohmann::json look(RobotProcess& robot);
    /// Lets look() pass warnings that hold text, for the reason given.
    void allowWarning(std::string text, std::string reason);

    /// The widget of that field name or caption, if it is on screen.
    static std::optional<nlohmann::json> widget(const nlohmann::json& seen, const std::string& name);
    static bool tappable(const nlohmann::json& seen, const std::string& name);
    static bool popupUp(const nlohmann::json& seen, const std::string& popup);
    static int coins(const nlohmann::json& seen);

    /// The profile's own folder below the data folder.
    std::filesystem::path profileFolder(const std::string& profile) const;
    /// The game's own server's folder below the data folder.
    std::filesystem::path serverFolder() const;

    std::filesystem::path folder;

private:
    struct Allowed {
        std::string text;
        std::string reason;
    };
    bool allowed(const std::string& warning) const;

    std::vector<std::unique_ptr<RobotProcess>> _robots;
    std::vector<Allowed> _allowed;
};

} // namespace quor::journeys
