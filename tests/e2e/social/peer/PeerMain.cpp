#include "SocialPeer.h"

#include "engine/runtime/Object.h"

#include <iostream>
#include <map>
#include <string_view>

// A peer makes a GL context, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {
constexpr int StartFailed = 1;
constexpr int Misused = 2;
} // namespace

/// One player's phone for the two-player journey: reads one command a line on standard input and
/// answers each with one line of JSON on standard output, until "quit" or the end of the input.
int main(int argc, char** argv)
{
    std::map<std::string, std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        const auto equals = argument.find('=');
        if (!argument.starts_with("--") || equals == std::string_view::npos) {
            std::cerr << "usage: social_peer --name=N --profile=DIR --server=URL [--shots=DIR]\n";
            return Misused;
        }
        given[std::string(argument.substr(2, equals - 2))] = argument.substr(equals + 1);
    }
    quor::e2e::SocialPeer::Options options{given["name"], given["profile"], given["server"], given["shots"]};
    if (options.name.empty() || options.profile.empty() || options.serverUrl.empty()) {
        std::cerr << "social_peer needs --name, --profile and --server\n";
        return Misused;
    }

    quor::e2e::SocialPeer peer(options);
    if (const auto failure = peer.open()) {
        std::cout << nlohmann::json{{"ok", false}, {"error", *failure}}.dump() << std::endl;
        return StartFailed;
    }
    std::cout << nlohmann::json{{"ok", true}, {"ready", true}}.dump() << std::endl;
    for (std::string line; std::getline(std::cin, line) && line != "quit";) {
        std::cout << peer.run(line).dump() << std::endl;
        quor::Graveyard::release();
    }
    return 0;
}
