#pragma once

#include "support/PipeLines.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quor::e2e {

/// A peer program running as a child process: commands go to its standard input one a line, and
/// each answer is the next line of JSON on its standard output. Its standard error goes to a log
/// file and every line it writes to standard output is kept in a transcript file, so that both
/// can be searched afterwards. Whatever is still running is killed when this goes.
class PeerProcess {
public:
    using Json = nlohmann::json;

    PeerProcess(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& log,
        const std::filesystem::path& transcript);
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess();

    /// Sends one command and waits for its answer; a peer that exits, writes no JSON object or
    /// takes longer answers {"ok": false, "error": ...}.
    Json ask(const std::string& command, std::chrono::milliseconds timeout);
    /// The next answer, without sending anything (the greeting of a started peer).
    Json answer(std::chrono::milliseconds timeout);
    /// Asks the peer to quit and waits; its exit status, or -1 when it had to be killed.
    int quit(std::chrono::milliseconds timeout);

private:
    std::optional<std::string> readLine(std::chrono::steady_clock::time_point deadline);
    void kill();

    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    quor::testing::PipeLines _lines;
    std::filesystem::path _transcript;
};

} // namespace quor::e2e
