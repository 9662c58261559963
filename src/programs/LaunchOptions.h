#pragma once

// The game's command line, shared by the game's program and the robot. Included by main files
// only, as it brings CLI11 in.
#include "app/Launcher.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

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

} // namespace quor::programs
