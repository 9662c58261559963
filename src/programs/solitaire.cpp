// The game: parses the command line and hands the run to the launcher. Every failure to start is
// one line on standard error and a non-zero exit.
#include "LaunchOptions.h"

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App cli("Quorvane Solitaire");
    quor::app::LaunchOptions options;
    std::string size;
    quor::programs::addLaunchOptions(cli, options, size);
    if (const auto ended = quor::programs::parseLaunchOptions(cli, argc, argv, "solitaire", size, options)) {
        return *ended;
    }
    quor::app::Launcher launcher;
    if (auto failure = launcher.open(options)) {
        std::cerr << "solitaire: " << *failure << std::endl;
        return 1;
    }
    launcher.run();
    return 0;
}
