/*
 * Runs the server program as a child process and learns its port by reading the log that its
 * standard error goes to. The constructor forks and then blocks until the port is announced or the
 * time is up. _pid is above 0 only while there is a child left to signal or reap.
 */
#include "ServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quor::server::test {
namespace {
using namespace std::chrono_literals;
constexpr auto StartTimeout = 10s;
constexpr auto PollInterval = 5ms;
constexpr int ExecFailed = 127;
constexpr int SignalBase = 128;
constexpr mode_t LogMode = 0600;
} // namespace

ServerProcess::ServerProcess(std::filesystem::path data, std::filesystem::path log) : _log(std::move(log))
{
    const std::string folder = data.string();
    // Opened before the fork: between fork and exec a child of a threaded process may only make
    // async-signal-safe calls.
    const int logFile = open(_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, LogMode);
    if (logFile < 0)
        return;
    _pid = fork();
    if (_pid == 0) {
        // The duplicate does not inherit close-on-exec, so standard error survives the exec while
        // logFile itself is closed by it.
        dup2(logFile, STDERR_FILENO);
        // Port 0 lets the system choose a free port, which waitForPort() then finds in the log.
        execl(QUOR_SERVER_PROGRAM, QUOR_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data", folder.c_str(), nullptr);
        // Reached only when the exec fails. _exit skips the exit handlers and stream flushes
        // copied from the parent.
        _exit(ExecFailed);
    }
    close(logFile);
    if (_pid > 0)
        _port = waitForPort();
}

ServerProcess::~ServerProcess()
{
    // A result of 0 means still running; a child that has already ended is reaped by this very
    // call.
    if (_pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
}

std::string ServerProcess::log() const
{
    std::ifstream in(_log);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ServerProcess::signal(int number) const
{
    if (_pid > 0)
        kill(_pid, number);
}

int ServerProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            // Once reaped, the number may go to another process, so signal() and the destructor
            // must no longer use it.
            _pid = -1;
            // A child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : SignalBase + WTERMSIG(status);
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return -1;
}

int ServerProcess::waitForPort() const
{
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch found;
        const auto text = log();
        if (std::regex_search(text, found, listening))
            return std::stoi(found[1]);
        std::this_thread::sleep_for(PollInterval);
    }
    return 0;
}

} // namespace quor::server::test
