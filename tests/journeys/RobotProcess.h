#pragma once

#include "support/PipeLines.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quor::journeys {

/// One run of the game's robot as a child process: commands go to its standard input one a line,
/// each answer is read back as one JSON line, and its log goes to a file of its own. Every
/// command and answer is kept for the failure report. An answer that does not come within the
/// reply time, or a robot that dies, reads as {"ok":false,"error":…} rather than hanging.
class RobotProcess {
public:
    static constexpr std::chrono::seconds ReplyTime{90};
    /// How much of the log's end a failure report shows.
    static constexpr std::size_t LogTailLines = 60;

    /// Starts the robot with arguments; its log goes to logFile.
    RobotProcess(const std::string& label, const std::vector<std::string>& arguments, std::filesystem::path logFile);
    RobotProcess(const RobotProcess&) = delete;
    RobotProcess& operator=(const RobotProcess&) = delete;
    /// Quits the robot if it still runs.
    ~RobotProcess();

    /// Sends one command and returns its answer.
    nlohmann::json send(const std::string& command);
    /// Sends "quit" and waits for the robot to end; its exit status, or -1 when it was killed.
    int quit();

    const std::string& label() const { return _label; }
    /// Commands and answers so far, one a line.
    std::string transcript() const;
    /// The last LogTailLines lines of the robot's log.
    std::string logTail() const;

private:
    std::optional<std::string> readLine();
    nlohmann::json failure(const std::string& command, const std::string& error);
    int reap();

    std::string _label;
    std::filesystem::path _logFile;
    pid_t _pid = -1;
    int _toRobot = -1;
    int _fromRobot = -1;
    quor::testing::PipeLines _lines;
    std::vector<std::string> _transcript;
};

} // namespace quor::journeys
