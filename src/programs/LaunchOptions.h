#pragma once

// The game's command line, shared by the game's program and the robot. Included by main files
// only, as it brings CLI11 in.
#include "app/Launcher.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quor::programs {

/// Declares the game's options on cli, filling options once cli has parsed; size holds the text
/// of --size until checkSize() reads it.
inline void addLaunchOptions(CLI::App& cli, app::LaunchOptions& options, std::string& size)
{
    cli.add_option("--profile", options.profile, "the player's profile (letters, digits, '-' and '_')");
    cli.add_option("--data", options.data, "the folder that holds the profiles");
    cli.add_option("--server", options.server, "the game server's address; without it the game serves itself");
    cli.add_option("--ca", options.ca, "authorities to check the server's certificate against")
        ->check(CLI::ExistingFile);
    cli.add_option("--settings", options.settings, "the deployment settings file")->check(CLI::ExistingFile);
    cli.add_option("--content", options.content, "the built content pack")->check(CLI::ExistingDirectory);
    cli.add_option("--size", size, "the window's size in pixels, WxH");
    cli.add_flag("--desktop", options.desktop, "the desktop build, with its developer tools");
}

/// Reads --size into options; the error line, or empty.
inline std::string checkSize(const std::string& size, app::LaunchOptions& options)
{
    if (size.empty() || app::Launcher::parseSize(size, options.width, options.height)) {
        return {};
    }
    return "--size wants WxH in pixels, as 640x1136: " + size;
}

/// The exit code of a command line asking for help or not understood.
constexpr int HelpExit = 0;
constexpr int UsageExit = 2;

/// Parses the command line that cli declares and reads --size into options. Help goes to standard
/// output; a parse error or a bad size is one line on standard error after the program's name.
/// The exit code when the program ends here, or nothing when it goes on.
inline std::optional<int> parseLaunchOptions(CLI::App& cli, int argc, char** argv, std::string_view program,
    const std::string& size, app::LaunchOptions& options)
{
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return HelpExit;
    } catch (const CLI::ParseError& error) {
        std::cerr << program << ": " << error.what() << std::endl;
        return UsageExit;
    }
    if (auto failure = checkSize(size, options); !failure.empty()) {
        std::cerr << program << ": " << failure << std::endl;
        return UsageExit;
    }
    return std::nullopt;
}

} // namespace quor::programs
