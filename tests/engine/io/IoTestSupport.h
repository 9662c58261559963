#pragma once

#include "engine/io/HttpClient.h"
#include "engine/io/IoWarnings.h"
#include "engine/runtime/MainQueue.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace quor::io::test {

/// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six trailing placeholder characters.
        constexpr std::size_t placeholders = 6;
        std::string pattern
            = (std::filesystem::temp_directory_path() / ("quor-io-" + std::string(placeholders, 'X'))).string();
        _path = ::mkdtemp(pattern.data());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void spill(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// Runs the game loop's share of I/O (downloads and posted completions) until done() holds or
/// the time is up. Returns done().
inline bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds most = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::wait(std::chrono::milliseconds(5));
        HttpClient::pump();
        MainQueue::drain();
    }
    return done();
}

/// Collects the room's warnings while it lives.
class CapturedWarnings {
public:
    CapturedWarnings()
    {
        IoWarnings::setHook([this](const std::string& message) { _messages.push_back(message); });
    }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;
    ~CapturedWarnings() { IoWarnings::setHook({}); }

    const std::vector<std::string>& messages() const { return _messages; }

private:
    std::vector<std::string> _messages;
};

} // namespace quor::io::test
