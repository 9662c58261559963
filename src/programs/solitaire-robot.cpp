// The robot: the real game in an offscreen window, with a seeded random source and a clock that it
// moves itself. It reads one command a line on standard input and answers each with one line of
// JSON on standard output; the log goes to standard error.
#include "LaunchOptions.h"
#include "app/robot/Robot.h"
#include "app/robot/RobotGame.h"
#include "core/logging/Log.h"
#include "engine/host/EngineHost.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"

#include <chrono>
#include <iostream>

namespace {
/// Twice the design's points, as a phone's screen has them.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 1136;
} // namespace

int main(int argc, char** argv)
{
    CLI::App cli("Quorvane Solitaire, driven by commands on standard input");
    quor::app::LaunchOptions options;
    std::string size;
    std::uint64_t seed = 1;
    quor::programs::addLaunchOptions(cli, options, size);
    cli.add_option("--seed", seed, "the random source's seed");
    if (const auto ended = quor::programs::parseLaunchOptions(cli, argc, argv, "solitaire-robot", size, options)) {
        return *ended;
    }
    if (options.width == 0) {
        options.width = DefaultWidth;
        options.height = DefaultHeight;
    }

    quor::Random::seed(seed);
    const auto now
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    quor::Clock::setManual(true);
    quor::Clock::setWallMs(now.count());

    quor::RuntimeOptions runtime;
    runtime.offscreen = true;
    runtime.keepFrame = true;
    runtime.widthPixels = options.width;
    runtime.heightPixels = options.height;

    quor::app::Launcher launcher;
    if (auto failure = launcher.open(options, runtime)) {
        std::cerr << "solitaire-robot: " << *failure << std::endl;
        return 1;
    }
    quor::app::Robot robot(launcher.host());
    robot.setWorld(quor::app::RobotGame::world(launcher.host(), robot));
    quor::core::Log::addTarget([&robot](const std::string& line) {
        std::cerr << line << '\n';
        robot.noteLogLine(line);
    });

    for (std::string line; std::getline(std::cin, line);) {
        if (line == "quit")
            break;
        std::cout << robot.handle(line) << std::endl;
    }
    launcher.close();
    return 0;
}
