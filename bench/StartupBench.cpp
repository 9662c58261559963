// From process start to a drawn login screen, against a bare SDL and GL window that opens and
// draws one frame: each is a fresh process, timed from its spawn to its first answer that says so.
#include "StartupBench.h"
#include "ChildProcess.h"
#include "Figures.h"

#include <SDL2/SDL.h>

#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace quor::bench {
namespace {
constexpr int Rounds = 3;
constexpr int WindowWidth = 320;
constexpr int WindowHeight = 568;
constexpr int AnswerTimeoutMs = 30000;
constexpr int ExitTimeoutMs = 10000;
constexpr int MaxLooks = 2000;
constexpr double MaxStartupRatio = 4.0;
constexpr const char* DrawnLine = "drawn";
constexpr const char* LoginScreen = "login";
constexpr const char* GuestButton = "skipButton";

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start)
{
    return std::chrono::duration<double>(Steady::now() - start).count();
}

std::string selfProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

/// Seconds from spawning the bare window to its word that the frame is drawn, or a negative number.
double bareWindowSeconds()
{
    const auto start = Steady::now();
    ChildProcess child(selfProgram(), {BareWindowFlag}, {"SDL_VIDEODRIVER=offscreen"}, "/dev/null");
    std::string line;
    if (!child.started() || !child.readLine(line, AnswerTimeoutMs) || line != DrawnLine) {
        return -1;
    }
    const double seconds = secondsSince(start);
    return child.finish(ExitTimeoutMs) == 0 ? seconds : -1;
}

/// The login screen is up, done sliding in, and its guest button takes taps.
bool loginDrawn(const std::string& answer)
{
    const auto look = nlohmann::json::parse(answer, nullptr, false);
    if (!look.is_object() || look.value("screen", "") != LoginScreen || look.value("busy", true)) {
        return false;
    }
    const auto widgets = look.find("widgets");
    if (widgets == look.end() || !widgets->is_array()) {
        return false;
    }
    return std::any_of(widgets->begin(), widgets->end(), [](const nlohmann::json& widget) {
        return widget.value("name", "") == GuestButton && widget.value("tappable", false);
    });
}

/// Seconds from spawning the game (robot, new profile, embedded server) to the look that finds the
/// login screen drawn, or a negative number.
double loginSeconds()
{
    const auto folder = freshFolder("quor-bench");
    if (folder.empty()) {
        return -1;
    }
    const auto start = Steady::now();
    double seconds = -1;
    {
        ChildProcess robot(QUOR_ROBOT_PROGRAM,
            {"--data", folder.string(), "--content", QUOR_CONTENT_DIR, "--size",
                std::to_string(WindowWidth) + "x" + std::to_string(WindowHeight)},
            {}, (folder / "robot.log").string());
        std::string answer;
        // A look costs nothing; a frame is drawn by the wait before it.
        for (int look = 0; look < MaxLooks && robot.send("look") && robot.readLine(answer, AnswerTimeoutMs); ++look) {
            if (loginDrawn(answer)) {
                seconds = secondsSince(start);
                break;
            }
            if (!robot.send("wait 0.02") || !robot.readLine(answer, AnswerTimeoutMs)) {
                break;
            }
        }
        robot.send("quit");
        if (robot.finish(ExitTimeoutMs) != 0) {
            seconds = -1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return seconds;
}
} // namespace

int bareWindowMain()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WindowWidth, WindowHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    glClearColor(0.f, 0.5f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("%s\n", DrawnLine);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void measureStartup()
{
    double bare = 1e9;
    double login = 1e9;
    bool failed = false;
    // The best of alternating rounds, so that a busy moment of the machine counts once.
    for (int round = 0; round < Rounds; ++round) {
        const double bareRound = bareWindowSeconds();
        const double loginRound = loginSeconds();
        failed = failed || bareRound < 0 || loginRound < 0;
        bare = std::min(bare, bareRound < 0 ? bare : bareRound);
        login = std::min(login, loginRound < 0 ? login : loginRound);
    }
    figures().push_back({"s to a drawn bare SDL and GL window", bare, "", !failed});
    figures().push_back({"s to a drawn login screen, new profile", login, "", !failed});
    const double ratio = failed ? 0 : login / bare;
    figures().push_back({"login screen / bare window", ratio, "<= 4", !failed && ratio <= MaxStartupRatio});
}

std::filesystem::path freshFolder(const std::string& prefix)
{
    constexpr int Attempts = 16;
    std::random_device entropy;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const auto name = prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(entropy());
        const auto folder = std::filesystem::temp_directory_path() / name;
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
    }
    return {};
}

} // namespace quor::bench
