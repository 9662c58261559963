#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quor::bench {

/// A program run beside the bench with its standard input and output on pipes, for figures that
/// start from a process's own start. Its standard error goes to a file, so that a chatty log
/// cannot block it. Killed, if still running, when this goes.
class ChildProcess {
public:
    /// Starts program with arguments; extra entries of "NAME=VALUE" are added to its environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment, const std::string& errorFile);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool started() const { return _pid > 0; }
    bool send(const std::string& line);
    /// The next line of its output, or false once timeoutMs passed or the output closed.
    bool readLine(std::string& line, int timeoutMs);
    /// Closes its input and waits (bounded) for it to end; its exit status, or -1.
    int finish(int timeoutMs);

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _pending;
};

} // namespace quor::bench
