/*
 * Runs a robot as a forked child with one pipe for commands and one for answers, its error output
 * going to a log file. The constructor sets up the pipes and the process, send makes one write and
 * waits for one line, and quit closes the command pipe and collects the exit status. A positive
 * _pid means that the child has not been collected yet; reap resets it to -1, after which send and
 * quit refuse to act.
 */
#include "journeys/RobotProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quor::journeys {
namespace {
constexpr auto QuitTime = std::chrono::seconds(30);
constexpr auto ReapPause = std::chrono::milliseconds(20);
// A transcript line keeps the start of a long answer: the widget lists run to kilobytes.
constexpr std::size_t TranscriptAnswerBytes = 600;

// Resetting the descriptor makes a second call harmless: quit closes the command pipe and the
// destructor closes it again. Without the reset, a number since reused for another file could be
// closed.
void closeQuietly(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Runs in the child after the fork and never returns. Failures leave through _exit, so the test
// program's exit handlers and buffered output are not run a second time. The copies made by dup2
// lose the close-on-exec flag, so the three standard streams survive execv while the original pipe
// ends do not.
[[noreturn]] void runChild(
    const std::vector<std::string>& arguments, const std::filesystem::path& logFile, int input, int output)
{
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0
        || ::dup2(log, STDERR_FILENO) < 0)
        ::_exit(127);
    // The robot makes a GL context, whose driver's allocations defeat leak checking at exit.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Undefined behaviour in a sanitizer build ends the robot, so that the journey fails.
    ::setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The pointers borrow from arguments, which stays alive until execv replaces the process. The
    // list needs the closing null pointer.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv.front(), argv.data());
    ::_exit(127);
}
} // namespace

RobotProcess::RobotProcess(
    const std::string& label, const std::vector<std::string>& arguments, std::filesystem::path logFile)
    : _label(label), _logFile(std::move(logFile))
{
    int input[2];
    int output[2];
    // Close-on-exec keeps these ends out of robots started later. One that inherited the write end
    // would hold this robot's input open after quit had closed it.
    if (arguments.empty() || ::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("robot: no pipe");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw std::runtime_error("robot: no pipe");
    }
    _pid = ::fork();
    if (_pid == 0)
        runChild(arguments, _logFile, input[0], output[1]);
    ::close(input[0]);
    ::close(output[1]);
    // The child's ends are closed in this process by now; otherwise a read from a dead robot would
    // wait instead of meeting the end of the stream.
    _toRobot = input[1];
    _fromRobot = output[0];
    // The destructor does not run for an object whose constructor throws, so both descriptors have
    // to be closed here.
    if (_pid < 0) {
        closeQuietly(_toRobot);
        closeQuietly(_fromRobot);
        throw std::runtime_error("robot: cannot start " + arguments.front());
    }
    // A robot that died must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

RobotProcess::~RobotProcess()
{
    if (_pid > 0)
        quit();
    closeQuietly(_toRobot);
    closeQuietly(_fromRobot);
}

nlohmann::json RobotProcess::send(const std::string& command)
{
    _transcript.push_back("> " + command);
    const std::string line = command + "\n";
    // With SIGPIPE ignored, writing to a robot that has died returns -1 and becomes a failure
    // record here.
    if (_pid <= 0 || ::write(_toRobot, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return failure(command, "the robot is not running");
    const auto answer = readLine();
    if (!answer)
        return failure(command, "no answer within the reply time, or the robot ended");
    // With exceptions turned off, malformed text yields a discarded value, which the object check
    // below turns into a failure.
    auto parsed = nlohmann::json::parse(*answer, nullptr, false);
    _transcript.push_back("< " + answer->substr(0, TranscriptAnswerBytes));
    if (!parsed.is_object())
        return failure(command, "an answer that is not a JSON record: " + *answer);
    return parsed;
}

int RobotProcess::quit()
{
    if (_pid <= 0)
        return -1;
    _transcript.push_back("> quit");
    const std::string line = "quit\n";
    if (::write(_toRobot, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _transcript.push_back("< (the robot had ended)");
    // Closing the pipe gives the robot an end of input as well, in case it did not take the
    // command.
    closeQuietly(_toRobot);
    return reap();
}

std::string RobotProcess::transcript() const
{
    std::string text;
    for (const auto& line : _transcript)
        text += line + "\n";
    return text;
}

std::string RobotProcess::logTail() const
{
    std::ifstream in(_logFile);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(std::move(line));
        // Keeps a sliding window, so a long log is never held whole: of 100 lines, 41 to 100
        // remain.
        if (tail.size() > LogTailLines)
            tail.pop_front();
    }
    std::string text;
    for (const auto& line : tail)
        text += line + "\n";
    return text;
}

std::optional<std::string> RobotProcess::readLine()
{
    return _lines.next(_fromRobot, std::chrono::steady_clock::now() + ReplyTime);
}

nlohmann::json RobotProcess::failure(const std::string& command, const std::string& error)
{
    _transcript.push_back("< (" + error + ")");
    return {{"ok", false}, {"error", command + ": " + error}};
}

int RobotProcess::reap()
{
    // The robot ends at "quit" or at the end of its input; one that does neither is killed.
    const auto deadline = std::chrono::steady_clock::now() + QuitTime;
    int status = 0;
    bool killed = false;
    // Polls, since waitpid has no time limit of its own. After the kill the loop goes on until the
    // child is collected, so no zombie is left; the flag keeps the signal to one.
    for (;;) {
        const auto done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid)
            break;
        // There is no such child to wait for, so its exit status cannot be known.
        if (done < 0) {
            _pid = -1;
            return -1;
        }
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            ::kill(_pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(ReapPause);
    }
    _pid = -1;
    // Death by a signal, the kill above included, has no exit status and reads as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace quor::journeys
