// A screen at rest: the game with the real clock, on a screen where everything has loaded and no
// effect plays, should draw no frame and use almost no processor. The game runs in a process of its
// own, so that nothing of the bench's other figures is counted, and is led there by taps.
#include "ChildProcess.h"
#include "Figures.h"
#include "StartupBench.h"
#include "app/Launcher.h"
#include "app/robot/Robot.h"
#include "app/robot/RobotGame.h"
#include "common/assets/Localization.h"
#include "engine/host/EngineHost.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"
#include "solitaire/view/SolitaireView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace quor::bench {
namespace {
constexpr int WindowWidth = 320;
constexpr int WindowHeight = 568;
constexpr double PollMs = 100;
constexpr double TapGapMs = 700;
constexpr double PressMs = 50;
/// Long enough for a screen's slide and every picture load to end.
constexpr double SettleMs = 2000;
/// A still screen is measured once no frame was drawn for this long: its entrance has ended.
constexpr double QuietMs = 1000;
constexpr double SettleCapMs = 10000;
constexpr double RestMs = 5000;
/// The whole run, start-up included, gives up after this.
constexpr double GiveUpMs = 60000;
constexpr int AnswerTimeoutMs = 90000;
constexpr int ExitTimeoutMs = 10000;
constexpr double MaxCpuShare = 0.02;
constexpr double MaxFramesPerSecond = 0;
constexpr const char* GamePopup = "Popup";
constexpr double MicrosPerSecond = 1e6;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / MicrosPerSecond;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Sample {
    std::uint64_t frames = 0;
    double cpu = 0;
    std::chrono::steady_clock::time_point wall;
};

Sample sample(EngineHost& host)
{
    return {host.framesDrawn(), cpuSeconds(), std::chrono::steady_clock::now()};
}

/// Where the game is measured at rest: each screen in turn, then the taps that lead on. The login
/// and new-game screens play a sparkle for ever, so they draw every frame by design: their figures
/// have no floor. A screen that plays nothing, once its entrance has ended, draws no frame and uses under 2%
/// of a core.
struct Stop {
    const char* screen;
    /// Widgets to tap, by field name or caption.
    std::vector<std::string> taps;
    bool stillExpected;
};
const std::vector<Stop> Journey{
    {"login", {"skipButton"}, false},
    {"newgame", {"optionsButton", "Settings"}, false},
    {"settings", {}, true},
};

/// The centre of a visible widget, by field name or caption, as the robot reads the screen.
std::optional<std::pair<double, double>> centreOf(app::Robot& robot, const std::string& name)
{
    const auto look = nlohmann::json::parse(robot.handle("look"), nullptr, false);
    if (!look.is_object() || !look.contains("widgets")) {
        return std::nullopt;
    }
    for (const auto& widget : look["widgets"]) {
        if (widget.value("name", "") == name || widget.value("text", "") == name) {
            return std::make_pair(widget.value("x", 0.0) + widget.value("width", 0.0) / 2,
                widget.value("y", 0.0) + widget.value("height", 0.0) / 2);
        }
    }
    return std::nullopt;
}

/// True when one of the game's popups is up (the login screen's sign-in panel is not one). The new-game screen offers a
/// random match at a random moment, and its popup would take the next tap meant for the screen below.
bool popupUp(app::Robot& robot)
{
    const auto look = nlohmann::json::parse(robot.handle("look"), nullptr, false);
    if (!look.is_object() || !look.contains("popups")) {
        return false;
    }
    const auto& popups = look["popups"];
    return std::find(popups.begin(), popups.end(), GamePopup) != popups.end();
}

/// The back key, pressed and let go, which closes the popup on top.
void pressBack(EngineHost& host)
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyDown;
    event.key = Key::Back;
    host.runtime().inject(event);
    event.kind = InputEvent::Kind::KeyUp;
    host.runtime().inject(event);
}

/// A touch of the window at a design point, as the window would hand it on.
void touch(EngineHost& host, InputEvent::Kind kind, double x, double y)
{
    InputEvent event;
    event.kind = kind;
    event.x = x * host.pixelsPerPoint();
    event.y = y * host.pixelsPerPoint();
    host.runtime().inject(event);
}

std::shared_ptr<Timer> startTimer(double delayMs, int repeatCount, const std::function<void()>& fire)
{
    auto timer = create<Timer>(delayMs, repeatCount);
    timer->onTimer.add(fire);
    timer->start();
    return timer;
}
} // namespace

int atRestMain()
{
    const auto folder = freshFolder("quor-rest");
    if (folder.empty()) {
        std::fprintf(stderr, "at rest: no temporary folder\n");
        return 1;
    }
    app::LaunchOptions options;
    options.data = folder;
    options.content = QUOR_CONTENT_DIR;
    options.width = WindowWidth;
    options.height = WindowHeight;
    RuntimeOptions runtime;
    runtime.offscreen = true;

    int status = 1;
    {
        app::Launcher launcher;
        if (auto failure = launcher.open(options, runtime)) {
            std::fprintf(stderr, "at rest: %s\n", failure->c_str());
            return 1;
        }
        auto& host = launcher.host();
        std::size_t step = 0;
        std::vector<Sample> samples;
        std::shared_ptr<Timer> settle;
        std::shared_ptr<Timer> rest;
        auto giveUp = startTimer(GiveUpMs, 1, [&] { host.quit(); });
        std::shared_ptr<Timer> poll;
        app::Robot robot(host);
        robot.setWorld(app::RobotGame::world(host, robot));
        // A tap a tick, press and release, so that a menu has opened before the next tap lands on it.
        std::deque<std::string> pending;
        std::optional<std::pair<double, double>> pressed;
        bool backPressed = false;
        auto tapper = create<Timer>(TapGapMs);
        tapper->onTimer.add([&] {
            if (pressed) {
                touch(host, InputEvent::Kind::PointerUp, pressed->first, pressed->second);
                pressed.reset();
                tapper->setDelayMs(TapGapMs);
                return;
            }
            if (pending.empty()) {
                tapper->stop();
                poll->start();
                return;
            }
            // The new-game screen's offer is declined by its button; any other popup gets one back
            // key: a second while it closes would leave the screen too.
            if (popupUp(robot)) {
                if (const auto decline = centreOf(robot, common::Localization::getString("decline"))) {
                    pressed = decline;
                    touch(host, InputEvent::Kind::PointerDown, pressed->first, pressed->second);
                    tapper->setDelayMs(PressMs);
                    return;
                }
                if (!backPressed) {
                    pressBack(host);
                    backPressed = true;
                }
                return;
            }
            backPressed = false;
            pressed = centreOf(robot, pending.front());
            pending.pop_front();
            if (pressed) {
                touch(host, InputEvent::Kind::PointerDown, pressed->first, pressed->second);
                tapper->setDelayMs(PressMs);
            }
        });
        poll = startTimer(PollMs, 0, [&] {
            if (step >= Journey.size() || !solitaire::SolitaireView::instance()
                || solitaire::SolitaireView::getActiveScreenID() != Journey[step].screen) {
                return;
            }
            poll->stop();
            const auto measure = [&] {
                samples.push_back(sample(host));
                rest = startTimer(RestMs, 1, [&] {
                    samples.push_back(sample(host));
                    pending.assign(Journey[step].taps.begin(), Journey[step].taps.end());
                    ++step;
                    if (step == Journey.size()) {
                        status = 0;
                        host.quit();
                        return;
                    }
                    tapper->start();
                });
            };
            if (!Journey[step].stillExpected) {
                settle = startTimer(SettleMs, 1, measure);
                return;
            }
            auto lastFrames = host.framesDrawn();
            auto quietSince = std::chrono::steady_clock::now();
            const auto settleStart = quietSince;
            settle = startTimer(PollMs, 0, [&, measure, lastFrames, quietSince, settleStart]() mutable {
                const auto now = std::chrono::steady_clock::now();
                if (host.framesDrawn() != lastFrames) {
                    lastFrames = host.framesDrawn();
                    quietSince = now;
                }
                const auto since
                    = [&](auto start) { return std::chrono::duration<double, std::milli>(now - start).count(); };
                if (since(quietSince) >= QuietMs || since(settleStart) >= SettleCapMs) {
                    settle->stop();
                    measure();
                }
            });
        });
        host.run();
        launcher.close();
        if (status == 0) {
            for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
                std::printf("%llu %.6f %.6f ",
                    static_cast<unsigned long long>(samples[i + 1].frames - samples[i].frames),
                    samples[i + 1].cpu - samples[i].cpu,
                    std::chrono::duration<double>(samples[i + 1].wall - samples[i].wall).count());
            }
            std::printf("\n");
        } else {
            std::fprintf(stderr, "at rest: the journey stopped before screen %s\n",
                step < Journey.size() ? Journey[step].screen : "");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

void measureAtRest()
{
    ChildProcess child(std::filesystem::read_symlink("/proc/self/exe").string(), {AtRestFlag},
        {"SDL_VIDEODRIVER=offscreen"}, (std::filesystem::temp_directory_path() / "quor-bench-at-rest.log").string());
    std::string line;
    bool read = child.started() && child.readLine(line, AnswerTimeoutMs);
    read = child.finish(ExitTimeoutMs) == 0 && read;
    std::istringstream words(line);
    for (const auto& stop : Journey) {
        unsigned long long frames = 0;
        double cpu = 0;
        double wall = 0;
        const bool measured = read && static_cast<bool>(words >> frames >> cpu >> wall) && wall > 0;
        const double framesPerSecond = measured ? static_cast<double>(frames) / wall : 0;
        const double share = measured ? cpu / wall : 0;
        const std::string where = std::string(stop.screen) + (stop.stillExpected ? " at rest" : ", sparkle playing");
        if (!stop.stillExpected) {
            figures().push_back({"frames per s, " + where, framesPerSecond, "", measured});
            figures().push_back({"CPU s per wall s, " + where, share, "", measured});
            continue;
        }
        figures().push_back(
            {"frames per s, " + where, framesPerSecond, "0", measured && framesPerSecond <= MaxFramesPerSecond});
        figures().push_back({"CPU s per wall s, " + where, share, "< 0.02", measured && share < MaxCpuShare});
    }
}

} // namespace quor::bench
