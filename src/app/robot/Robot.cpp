/*
 * Takes one text command at a time, plays it into the hosted engine as injected input, and answers
 * with one line of JSON whose "ok" tells success from failure. Input commands step the engine's
 * frames themselves through waitFrames(), so a command's effect has had at least a frame to show
 * before the answer. The "look" command collects the widgets and whatever the world's slots
 * report, with an empty value for a slot that is not filled. Warnings gather from the log between
 * looks, under a lock.
 */
#include "app/robot/Robot.h"

#include "engine/host/EngineHost.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quor::app {
namespace {
using nlohmann::ordered_json;

/// A drag's moves, one a frame.
constexpr int DragSteps = 12;
/// The pause between the two taps of a double tap.
constexpr int DoubleTapGapFrames = 4;
/// How long a real moment lasts while the clock waits for work out of the process.
constexpr auto OutsidePause = std::chrono::milliseconds(1);
// Once this many are waiting, newer warnings are dropped until the next "look" empties the list.
constexpr std::size_t MostWarnings = 200;

std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Index 0 is the command word, so arguments count from 1. The whole word must be a number: "-3.5"
// passes, "12px" throws, and handle() turns the exception into a failure answer.
double number(const std::vector<std::string>& words, std::size_t index)
{
    if (index >= words.size())
        throw std::invalid_argument("missing a number");
    double value = 0;
    const auto& text = words[index];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

/// What follows the command word, as typed.
std::string restOf(const std::string& line)
{
    // Only the first space after the command is dropped, so "type  hi" with two spaces yields "
    // hi" and typed text keeps its own spacing.
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const auto gap = line.find(' ', start);
    return gap == std::string::npos ? std::string() : line.substr(gap + 1);
}

// Knows two log layouts, the level between spaces and the level in brackets; a word such as
// "WARNING" inside a message does not match.
bool isWarning(const std::string& line)
{
    return line.find(" WARN ") != std::string::npos || line.find(" ERROR ") != std::string::npos
        || line.find(" FATAL ") != std::string::npos || line.find("[WARN]") != std::string::npos
        || line.find("[ERROR]") != std::string::npos || line.find("[FATAL]") != std::string::npos;
}

ordered_json failure(const std::string& error)
{
    return {{"ok", false}, {"error", error}};
}
} // namespace

Robot::Robot(EngineHost& host, RobotWorld world) : _host(host), _world(std::move(world)), _look(host)
{
}

std::string Robot::handle(const std::string& line)
{
    const auto words = splitWords(line);
    if (words.empty())
        return failure("an empty command").dump();
    // Errors thrown while a command runs become an answer that names the command, so a bad line
    // does not end the session.
    try {
        return run(words.front(), words, restOf(line)).dump();
    } catch (const std::exception& error) {
        return failure(words.front() + ": " + error.what()).dump();
    }
}

ordered_json Robot::run(const std::string& command, const std::vector<std::string>& words, const std::string& rest)
{
    ordered_json ok{{"ok", true}};
    if (command == "wait") {
        const auto seconds = number(words, 1);
        if (seconds < 0)
            return failure("wait: a negative time");
        // Sixty frames make a second, rounded to the nearest: 0.5 gives 30 frames, 0.01 gives 0.6
        // and so 1 frame, and 0.005 gives none.
        if (!waitFrames(static_cast<int>(seconds * 60 + 0.5)))
            return failure("wait: work out of the process did not come back");
        return ok;
    }
    // Two arguments, the first made only of digits, dots and minus signs, mean a point, as in "tap
    // 160 240". "tap New Game" also has three words but falls through to the search by name.
    if (command == "tap" && words.size() == 3 && words[1].find_first_not_of("0123456789.-") == std::string::npos) {
        tap(number(words, 1), number(words, 2));
        return ok;
    }
    if (command == "tap") {
        if (rest.empty())
            return failure("tap: a place or a name");
        const auto widget = _look.find(rest);
        if (!widget)
            return failure("tap: nothing called " + rest + " is on the screen");
        // Refused here, since a tap at that place would not reach the widget and the answer would
        // still say ok.
        if (!widget->tappable)
            return failure("tap: " + rest + " does not take taps here");
        tap(widget->centreX(), widget->centreY());
        return ok;
    }
    if (command == "double") {
        const auto x = number(words, 1);
        const auto y = number(words, 2);
        tap(x, y);
        // tap() already runs one frame after its release, so the second press comes five frames
        // after the first release.
        waitFrames(DoubleTapGapFrames);
        tap(x, y);
        return ok;
    }
    if (command == "drag") {
        // All four numbers are read before the press, so a missing or bad one fails without
        // leaving the pointer down.
        const auto x1 = number(words, 1);
        const auto y1 = number(words, 2);
        const auto x2 = number(words, 3);
        const auto y2 = number(words, 4);
        press(x1, y1);
        waitFrames(1);
        for (int step = 1; step <= DragSteps; ++step) {
            // From x 100 to 220, step 3 of 12 has t 0.25 and lies at 130. The last step has t 1,
            // so the pointer is on the end point before the release.
            const double t = static_cast<double>(step) / DragSteps;
            move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            waitFrames(1);
        }
        release(x2, y2);
        waitFrames(1);
        return ok;
    }
    if (command == "type") {
        typeText(rest);
        return ok;
    }
    if (command == "back") {
        key(Key::Back);
        return ok;
    }
    if (command == "background" || command == "foreground") {
        _host.runtime().setActive(command == "foreground");
        waitFrames(1);
        return ok;
    }
    if (command == "sign-in") {
        if (words.size() < 3)
            return failure("sign-in: a name and a passphrase");
        if (!_world.signIn)
            return failure("sign-in: this game cannot sign in");
        // Cut from the raw text rather than from words, so spaces inside the passphrase survive:
        // "sign-in guest two words" gives "two words". The check for three words ensures that
        // something follows the name.
        const auto passphrase = rest.substr(rest.find(words[1]) + words[1].size() + 1);
        const auto error = _world.signIn(words[1], passphrase);
        return error.empty() ? ok : failure("sign-in: " + error);
    }
    if (command == "shot") {
        if (rest.empty())
            return failure("shot: a file name");
        // The redraw request and a step of 0 ms bring the picture up to date without moving the
        // game's time on.
        _host.runtime().requestRedraw();
        _host.step(0);
        if (auto error = _host.runtime().saveScreenshot(rest))
            return failure("shot: " + *error);
        return ok;
    }
    if (command == "record") {
        ok["record"] = _world.record ? _world.record() : ordered_json();
        return ok;
    }
    if (command == "look")
        return describe();
    return failure("unknown command: " + command);
}

ordered_json Robot::describe()
{
    ordered_json answer{{"ok", true}};
    answer["screen"] = _world.screen ? _world.screen() : "";
    answer["busy"] = _world.busy ? _world.busy() : false;
    answer["popups"] = _world.popups ? _world.popups() : std::vector<std::string>{};
    auto widgets = ordered_json::array();
    for (const auto& widget : _look.widgets())
        widgets.push_back(RobotLook::toJson(widget));
    answer["widgets"] = std::move(widgets);
    answer["cards"] = _world.cards ? _world.cards() : ordered_json::array();
    answer["game"] = _world.game ? _world.game() : ordered_json();
    answer["wallet"] = _world.wallet ? _world.wallet() : ordered_json();
    answer["drawCalls"] = _host.engine() ? _host.engine()->drawCallsOfLastDrawnFrame() : 0;
    // Taking the warnings also empties the list, so each one is reported by a single "look".
    answer["warnings"] = takeWarnings();
    return answer;
}

// Game time stands still while a request or other outside work is pending: the loop sleeps 1 ms of
// real time and steps by 0, and such rounds do not count as frames. The limit applies to each
// stall on its own, as heldMs returns to 0 after every counted frame, and it adds up the pauses
// asked for, not the measured time. False means that the limit was reached before all frames were
// done.
bool Robot::waitFrames(int frames)
{
    double heldMs = 0;
    for (int done = 0; done < frames;) {
        if (io::HttpClient::active() > 0 || MainQueue::outside() > 0) {
            if (heldMs >= LongestOutsideMs)
                return false;
            std::this_thread::sleep_for(OutsidePause);
            heldMs += std::chrono::duration<double, std::milli>(OutsidePause).count();
            _host.step(0);
            continue;
        }
        heldMs = 0;
        _host.step(FrameMs);
        ++done;
    }
    return true;
}

void Robot::pointer(int kind, double x, double y)
{
    InputEvent event;
    event.kind = static_cast<InputEvent::Kind>(kind);
    // Callers speak in design points and the engine in pixels: with 2 pixels a point and a design
    // scale of 1.5, x 100 becomes 300.
    const double scale = _host.pixelsPerPoint() * RobotLook::designScale();
    event.x = x * scale;
    event.y = y * scale;
    _host.runtime().inject(event);
}

void Robot::press(double x, double y)
{
    pointer(static_cast<int>(InputEvent::Kind::PointerDown), x, y);
}

void Robot::move(double x, double y)
{
    pointer(static_cast<int>(InputEvent::Kind::PointerMove), x, y);
}

void Robot::release(double x, double y)
{
    pointer(static_cast<int>(InputEvent::Kind::PointerUp), x, y);
}

void Robot::tap(double x, double y)
{
    press(x, y);
    // The frame in between lets the game handle the press before the release arrives.
    waitFrames(1);
    release(x, y);
    waitFrames(1);
}

void Robot::typeText(const std::string& text)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.text = text;
    _host.runtime().inject(event);
    waitFrames(1);
}

void Robot::key(std::uint32_t code)
{
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = code;
    // Down and up are both injected before the frame runs, so the key is not held across frames.
    _host.runtime().inject(down);
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    _host.runtime().inject(up);
    waitFrames(1);
}

void Robot::noteLogLine(const std::string& line)
{
    // Filtered before the lock is taken, so ordinary log lines do not wait for it.
    if (!isWarning(line))
        return;
    std::lock_guard hold(_warningsLock);
    if (_warnings.size() < MostWarnings)
        _warnings.push_back(line);
}

std::vector<std::string> Robot::takeWarnings()
{
    std::lock_guard hold(_warningsLock);
    // The list is swapped for an empty one while the lock is held, so no line noted meanwhile is
    // lost or returned twice.
    return std::exchange(_warnings, {});
}

} // namespace quor::app
