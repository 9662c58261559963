/*
 * Workers and the calling thread draw job indexes from one atomic counter, and each failure is
 * kept in its own job's slot.
 */
#include "JobPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace quor::pack {

JobPool::JobPool(unsigned threads) : _threads(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency()))
{
}

void JobPool::add(std::function<void()> job)
{
    _jobs.push_back(std::move(job));
}

void JobPool::run()
{
    // Emptied first, so the pool is ready for a new batch even when this one throws.
    auto jobs = std::move(_jobs);
    _jobs.clear();
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (auto index = next++; index < jobs.size(); index = next++) {
            try {
                jobs[index]();
            } catch (...) {
                errors[index] = std::current_exception();
            }
        }
    };
    const auto count = std::min<std::size_t>(_threads, jobs.size());
    std::vector<std::jthread> workers;
    // Starts at 1 because the caller works too: 4 threads mean 3 workers.
    for (std::size_t i = 1; i < count; ++i) {
        workers.emplace_back(work);
    }
    work();
    // Destroying a jthread joins it, so errors is complete before it is read.
    workers.clear();
    for (const auto& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

} // namespace quor::pack
