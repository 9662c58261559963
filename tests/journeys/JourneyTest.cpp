/*
 * Runs robots for a journey over one temporary data folder: SetUp empties the folder, launch
 * starts a child process on a profile, and TearDown quits all of them before it reports or deletes
 * anything. Commands go through act, which expects success, and look adds a check of the warnings
 * in the answer. The static helpers only search the JSON that a look returned, so they show the
 * screen as it was then.
 */
#include "journeys/JourneyTest.h"

#include <iostream>
#include <unistd.h>

namespace quor::journeys {
namespace {
// The phone's shape in design points, drawn one pixel a point: journeys read widgets, not pixels,
// and a small frame keeps each run to seconds.
constexpr const char* WindowSize = "320x568";
} // namespace

void JourneyTest::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder
        = std::filesystem::temp_directory_path() / ("quor-journey-" + std::to_string(::getpid()) + "-" + test->name());
    // Process ids are reused, so a folder kept by an earlier failed run could bear this name and
    // bring its old database along.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void JourneyTest::TearDown()
{
    const bool failed = HasFailure();
    // The robots end first, so that their logs are complete when printed and no process still
    // writes below the folder when it is removed. One that was closed already just returns -1,
    // which is ignored here.
    for (auto& robot : _robots)
        robot->quit();
    if (failed) {
        for (const auto& robot : _robots) {
            std::cout << "---- robot " << robot->label() << ": transcript\n"
                      << robot->transcript() << "---- robot " << robot->label() << ": end of its log\n"
                      << robot->logTail();
        }
        std::cout << "---- the data folder is kept: " << folder.string() << std::endl;
        return;
    }
    std::filesystem::remove_all(folder);
}

RobotProcess& JourneyTest::launch(const std::string& profile)
{
    // The running number keeps a restarted profile apart from its first run: phone#1 and phone#2
    // get separate log files, while both use the profile phone.
    const auto label = profile + "#" + std::to_string(_robots.size() + 1);
    std::vector<std::string> arguments{QUOR_ROBOT_PROGRAM, "--data", folder.string(), "--profile", profile, "--content",
        QUOR_CONTENT_DIR, "--size", WindowSize, "--seed", std::to_string(Seed)};
    // Held by pointer, so the references handed out by earlier launches stay valid when the vector
    // grows.
    _robots.push_back(std::make_unique<RobotProcess>(label, arguments, folder / (label + ".log")));
    auto& robot = *_robots.back();
    act(robot, "wait " + std::to_string(LaunchSeconds));
    return robot;
}

RobotProcess& JourneyTest::restart(RobotProcess& robot, const std::string& profile)
{
    close(robot);
    return launch(profile);
}

void JourneyTest::close(RobotProcess& robot)
{
    // Must come before quit, after which the robot answers no more commands.
    look(robot);
    EXPECT_EQ(robot.quit(), 0) << robot.label() << " did not end cleanly";
}

nlohmann::json JourneyTest::act(RobotProcess& robot, const std::string& command)
{
    auto answer = robot.send(command);
    // An answer without an ok field counts as failed. The expectation does not stop the journey,
    // so callers still get the answer to work with.
    EXPECT_EQ(answer.value("ok", false), true) << robot.label() << ": " << answer.dump();
    return answer;
}

nlohmann::json JourneyTest::look(RobotProcess& robot)
{
    auto seen = act(robot, "look");
    for (const auto& warning : seen.value("warnings", nlohmann::json::array())) {
        const auto line = warning.is_string() ? warning.get<std::string>() : warning.dump();
        EXPECT_TRUE(allowed(line)) << robot.label() << " logged: " << line;
    }
    return seen;
}

void JourneyTest::allowWarning(std::string text, std::string reason)
{
    _allowed.push_back({std::move(text), std::move(reason)});
}

bool JourneyTest::allowed(const std::string& warning) const
{
    // A warning passes if it contains an entry's text anywhere, so a short text lets many through
    // and an empty one lets all through.
    for (const auto& entry : _allowed)
        if (warning.find(entry.text) != std::string::npos)
            return true;
    return false;
}

std::optional<nlohmann::json> JourneyTest::widget(const nlohmann::json& seen, const std::string& name)
{
    for (const auto& item : seen.value("widgets", nlohmann::json::array()))
        if (item.value("name", "") == name || item.value("text", "") == name)
            return item;
    return std::nullopt;
}

bool JourneyTest::tappable(const nlohmann::json& seen, const std::string& name)
{
    // Unlike widget, this goes on past a match that is not tappable, so a plain label that shares
    // its caption with a button does not hide the button.
    for (const auto& item : seen.value("widgets", nlohmann::json::array()))
        if ((item.value("name", "") == name || item.value("text", "") == name) && item.value("tappable", false))
            return true;
    return false;
}

bool JourneyTest::popupUp(const nlohmann::json& seen, const std::string& popup)
{
    for (const auto& item : seen.value("popups", nlohmann::json::array()))
        if (item == popup)
            return true;
    return false;
}

int JourneyTest::coins(const nlohmann::json& seen)
{
    const auto wallet = seen.find("wallet");
    // Returns -1 when there is no wallet, which keeps that case apart from a wallet holding 0
    // coins.
    if (wallet == seen.end() || !wallet->is_object())
        return -1;
    return wallet->value("coins", -1);
}

std::filesystem::path JourneyTest::profileFolder(const std::string& profile) const
{
    return folder / profile;
}

std::filesystem::path JourneyTest::serverFolder() const
{
    // The game's own server keeps its database and settings here, beside the profiles.
    return folder / "server";
}

} // namespace quor::journeys
