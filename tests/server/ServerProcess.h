#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace quor::server::test {

/// The real solitaire-server program, started on a free loopback port over a data folder, its
/// standard error kept in a file. Whatever is still running is killed when this goes.
class ServerProcess {
public:
    ServerProcess(std::filesystem::path data, std::filesystem::path log);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    /// The port the program announced, or 0 when it announced none in time.
    int port() const { return _port; }
    std::string log() const;
    void signal(int number) const;
    /// The exit status (128 and the signal when killed by one), or -1 when still running.
    int waitForExit(std::chrono::milliseconds timeout);

private:
    int waitForPort() const;

    std::filesystem::path _log;
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace quor::server::test
