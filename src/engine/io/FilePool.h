#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quor::io {

/// The worker threads behind Files. Jobs are keyed by path: jobs of one key run one at a time in
/// the order they were submitted; jobs of different keys run side by side, reads at most
/// maxReads at once. The threads start with the first job and finish the queue before the
/// process ends.
class FilePool {
public:
    static constexpr int kWorkers = 6;
    static constexpr int kDefaultMaxReads = 5;

    enum class Kind { Read, Other, Exclusive };

    static FilePool& instance();

    FilePool();
    FilePool(const FilePool&) = delete;
    FilePool& operator=(const FilePool&) = delete;
    ~FilePool();

    void submit(std::string key, Kind kind, std::function<void()> work);
    /// Runs work on the calling thread once the earlier jobs of key are done, holding later ones.
    void runExclusive(const std::string& key, const std::function<void()>& work);
    void setMaxReads(int count);
    int maxReads() const;
    void waitIdle();

private:
    struct Job {
        std::string key;
        Kind kind = Kind::Other;
        std::function<void()> work;
        std::uint64_t ticket = 0;
    };

    void startWorkers();
    void workerLoop();
    /// The first job that may run now, removed from the queue; false when none may.
    bool takeRunnable(Job& job);
    /// True when the exclusive job of this ticket is the first of its key and the key is free.
    bool exclusiveMayRun(const std::string& key, std::uint64_t ticket) const;
    void finish(const std::string& key, Kind kind);

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _settled;
    std::deque<Job> _jobs;
    std::uint64_t _nextTicket = 1;
    std::set<std::string> _busy;
    int _runningReads = 0;
    int _running = 0;
    int _maxReads = kDefaultMaxReads;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace quor::io
