/*
 * Starts a program with its standard input and output on pipes, exchanges lines with it and ends
 * it. The constructor forks and keeps the parent's pipe ends; ask writes a command and leaves the
 * waiting to answer, which reads lines until one is a JSON reply. Both quit and the destructor
 * finish in kill, which reaps a child that is still there and closes the pipes. A -1 in _pid,
 * _input or _output means there is nothing to end or close, so kill may run more than once.
 */
#include "PeerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quor::e2e {

namespace {
using namespace std::chrono_literals;
constexpr int ExecFailed = 127;
constexpr mode_t LogMode = 0600;
constexpr auto ExitPoll = 5ms;
/// A peer's answers are short; a longer line means something else is writing to its output.

PeerProcess::Json failure(const std::string& why)
{
    return {{"ok", false}, {"error", why}};
}
} // namespace

PeerProcess::PeerProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::filesystem::path& log, const std::filesystem::path& transcript)
    : _transcript(transcript)
{
    // Everything the child needs is made before the fork: between fork and exec a child of a
    // threaded process may only make async-signal-safe calls.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    // The entries point into the strings of words, so words must not change from here on. execv
    // finds the end of the list by this null.
    argv.push_back(nullptr);
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, LogMode);
    if (logFile < 0 || pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        return;
    _pid = fork();
    if (_pid == 0) {
        // A test that dies leaves no phone running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // dup2 leaves close-on-exec off on its copies, so the new program keeps these three
        // descriptors while the originals, opened with O_CLOEXEC, vanish at exec.
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(ExecFailed);
    }
    close(logFile);
    close(toChild[0]);
    // If the parent kept this write end open, reading _output would never reach end of file after
    // the child exits.
    close(fromChild[1]);
    _input = toChild[1];
    _output = fromChild[0];
    // A peer that died must not take the test with it through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

PeerProcess::~PeerProcess()
{
    kill();
}

PeerProcess::Json PeerProcess::ask(const std::string& command, std::chrono::milliseconds timeout)
{
    const std::string line = command + "\n";
    if (_input < 0 || write(_input, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return failure("the peer does not take commands: " + command);
    auto reply = answer(timeout);
    reply["command"] = command;
    return reply;
}

PeerProcess::Json PeerProcess::answer(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (auto line = readLine(deadline)) {
        std::ofstream(_transcript, std::ios::app) << *line << "\n";
        // With exceptions turned off, text that is not JSON parses to a discarded value, which is
        // not an object, so stray output is kept in the transcript and skipped. The deadline was
        // fixed before the loop, so such lines do not lengthen the wait.
        auto parsed = Json::parse(*line, nullptr, false);
        if (parsed.is_object() && parsed.contains("ok"))
            return parsed;
    }
    return failure("the peer gave no answer in time");
}

std::optional<std::string> PeerProcess::readLine(std::chrono::steady_clock::time_point deadline)
{
    return _lines.next(_output, deadline);
}

int PeerProcess::quit(std::chrono::milliseconds timeout)
{
    if (_input >= 0) {
        const std::string line = "quit\n";
        [[maybe_unused]] const auto sent = write(_input, line.data(), line.size());
        // Closing the pipe also gives the peer an end of input, in case it did not get the
        // command.
        close(std::exchange(_input, -1));
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            // The child has been reaped by now, so _pid is cleared first: kill then only closes
            // the pipes and cannot signal a process number that the system has given to another
            // process.
            _pid = -1;
            kill();
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(ExitPoll);
    }
    kill();
    return -1;
}

void PeerProcess::kill()
{
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        // Waiting after SIGKILL reaps the child, which would otherwise stay behind as a zombie.
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    for (int* end : {&_input, &_output})
        if (*end >= 0)
            close(std::exchange(*end, -1));
}

} // namespace quor::e2e
