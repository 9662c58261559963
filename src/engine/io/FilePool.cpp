/*
 * Runs queued jobs on a fixed set of threads, keeping the jobs of one key in ticket order.
 * Submitted jobs and placeholders for exclusive callers share one queue, and one mutex guards it
 * together with the busy keys and the counters. Workers sleep on _wake, while exclusive callers
 * and waitIdle() sleep on _settled. finish() frees a key and signals both, so that whatever the
 * key held back is looked at again.
 */
#include "engine/io/FilePool.h"

#include "engine/runtime/MainQueue.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace quor::io {

FilePool& FilePool::instance()
{
    static FilePool pool;
    return pool;
}

FilePool::FilePool()
{
    // The main queue must outlive the pool, whose last jobs still post to it at exit.
    MainQueue::outside();
}

FilePool::~FilePool()
{
    {
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& worker : _workers) {
        worker.join();
    }
}

void FilePool::submit(std::string key, Kind kind, std::function<void()> work)
{
    {
        std::lock_guard guard(_lock);
        startWorkers();
        _jobs.push_back(Job{std::move(key), kind, std::move(work), _nextTicket++});
    }
    _wake.notify_one();
}

// The queued entry has no work and workers never take it; it only holds the key's place, so later
// jobs of that key stay behind it. Must not be called from a job of the same key, which would then
// wait for itself.
void FilePool::runExclusive(const std::string& key, const std::function<void()>& work)
{
    {
        std::unique_lock guard(_lock);
        const auto ticket = _nextTicket++;
        _jobs.push_back(Job{key, Kind::Exclusive, {}, ticket});
        _settled.wait(guard, [&] { return exclusiveMayRun(key, ticket); });
        std::erase_if(_jobs, [&](const Job& job) { return job.ticket == ticket; });
        _busy.insert(key);
        ++_running;
    }
    // Frees the key even when work throws; the exception goes on to the caller.
    struct Release {
        FilePool& pool;
        const std::string& key;
        ~Release() { pool.finish(key, Kind::Exclusive); }
    } release{*this, key};
    work();
}

void FilePool::setMaxReads(int count)
{
    {
        std::lock_guard guard(_lock);
        _maxReads = std::clamp(count, 1, kWorkers);
    }
    _wake.notify_all();
}

int FilePool::maxReads() const
{
    std::lock_guard guard(_lock);
    return _maxReads;
}

void FilePool::waitIdle()
{
    std::unique_lock guard(_lock);
    _settled.wait(guard, [&] { return _jobs.empty() && _running == 0; });
}

void FilePool::startWorkers()
{
    if (!_workers.empty()) {
        return;
    }
    for (int i = 0; i < kWorkers; ++i) {
        _workers.emplace_back([this] { workerLoop(); });
    }
}

void FilePool::workerLoop()
{
    std::unique_lock guard(_lock);
    for (;;) {
        Job job;
        // The predicate does the taking: when takeRunnable() succeeds, job is already off the
        // queue and its key busy. When only the stop condition holds, job.work stays empty, and
        // that ends the thread.
        _wake.wait(guard, [&] { return takeRunnable(job) || (_stopping && _jobs.empty()); });
        if (!job.work) {
            return;
        }
        guard.unlock();
        try {
            job.work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "file worker: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "file worker: unknown exception\n");
        }
        // finish() locks the mutex itself, so it must run while guard is released.
        finish(job.key, job.kind);
        guard.lock();
    }
}

bool FilePool::takeRunnable(Job& job)
{
    // A key whose first waiting job cannot start holds back its later jobs too, or a write
    // could overtake a read asked before it.
    std::set<std::string> blocked;
    for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
        if (_busy.contains(it->key) || blocked.contains(it->key)) {
            continue;
        }
        // With the read limit reached and read A, write A, write B queued, A becomes blocked and
        // write B is taken.
        if (it->kind == Kind::Exclusive || (it->kind == Kind::Read && _runningReads >= _maxReads)) {
            blocked.insert(it->key);
            continue;
        }
        job = std::move(*it);
        _jobs.erase(it);
        _busy.insert(job.key);
        ++_running;
        _runningReads += job.kind == Kind::Read ? 1 : 0;
        return true;
    }
    return false;
}

bool FilePool::exclusiveMayRun(const std::string& key, std::uint64_t ticket) const
{
    if (_busy.contains(key)) {
        return false;
    }
    const auto first = std::ranges::find_if(_jobs, [&](const Job& job) { return job.key == key; });
    return first != _jobs.end() && first->ticket == ticket;
}

void FilePool::finish(const std::string& key, Kind kind)
{
    {
        std::lock_guard guard(_lock);
        _busy.erase(key);
        --_running;
        _runningReads -= kind == Kind::Read ? 1 : 0;
    }
    _wake.notify_all();
    _settled.notify_all();
}

} // namespace quor::io
