/*
 * Spawns a program with two pipes and talks to it in lines. The constructor leaves _pid at -1 when
 * it fails, which started() reports. send() writes a line to the child, and readLine() gathers its
 * output in _pending until a whole line is there. finish() closes the input and collects the exit
 * status; the destructor ends whatever is still running.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quor::bench {
namespace {
constexpr int ReadChunk = 4096;
constexpr auto ExitPoll = std::chrono::milliseconds(5);
constexpr mode_t ErrorFileMode = 0644;

using Steady = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as waiting forever.
int remainingMs(Steady::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, const std::string& errorFile)
{
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the child; only the copies made by dup2 survive
    // there. Otherwise the child would hold the write end of its own input and never see it close.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken once the vector is full, since growth could move the strings they point
    // into.
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The given entries come before the inherited ones, so a lookup that stops at the first match
    // finds them.
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        variables.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, ErrorFileMode);
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the child's ends: while it held the write end, reading would never
    // report the end of output.
    close(toChild[0]);
    close(fromChild[1]);
    _input = toChild[1];
    _output = fromChild[0];
}

ChildProcess::~ChildProcess()
{
    // finish() sets _pid to -1 once the child is collected, so a number the system may have reused
    // is not signalled.
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_input >= 0) {
        close(_input);
    }
    if (_output >= 0) {
        close(_output);
    }
}

bool ChildProcess::send(const std::string& line)
{
    const std::string text = line + "\n";
    return _input >= 0 && write(_input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ChildProcess::readLine(std::string& line, int timeoutMs)
{
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The buffer is searched before polling, so a line that came along with an earlier one is
        // returned at once, even with a timeout of 0.
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return true;
        }
        pollfd waiting{_output, POLLIN, 0};
        if (poll(&waiting, 1, remainingMs(deadline)) <= 0) {
            return false;
        }
        char chunk[ReadChunk];
        const auto got = read(_output, chunk, sizeof chunk);
        // A closed output wakes poll() too, and then read() gives 0. An unfinished last line stays
        // in _pending.
        if (got <= 0) {
            return false;
        }
        _pending.append(chunk, static_cast<std::size_t>(got));
    }
}

// On a timeout the child is left running and _pid stays set, so the call can be repeated or the
// destructor can kill it.
int ChildProcess::finish(int timeoutMs)
{
    if (_input >= 0) {
        close(_input);
        _input = -1;
    }
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    while (_pid > 0) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            // A child that exits with 3 gives 3; one ended by a signal gives -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (remainingMs(deadline) == 0) {
            return -1;
        }
        std::this_thread::sleep_for(ExitPoll);
    }
    return -1;
}

} // namespace quor::bench
