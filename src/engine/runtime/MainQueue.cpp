/*
 * Collects work from two lists and runs it in batches on the thread that calls drain(). post()
 * fills one list under the lock; later() fills the other without it, which is why it belongs to
 * the game thread. The count of outside work is separate and does not affect pending().
 */
#include "engine/runtime/MainQueue.h"

#include "engine/runtime/Uncaught.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace quor {

namespace {
struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> deferred;
    std::atomic<int> outside{0};
};

Queue& queue()
{
    static Queue work;
    return work;
}
} // namespace

void MainQueue::post(std::function<void()> work)
{
    std::lock_guard guard(queue().lock);
    queue().posted.push_back(std::move(work));
}

void MainQueue::later(std::function<void()> work)
{
    queue().deferred.push_back(std::move(work));
}

int MainQueue::drain()
{
    std::vector<std::function<void()>> batch;
    {
        // The lock is held for the swap alone, so running work can call post() without a deadlock.
        std::lock_guard guard(queue().lock);
        batch.swap(queue().posted);
    }
    auto deferred = std::move(queue().deferred);
    queue().deferred.clear();
    // Posted work runs ahead of deferred work, each in the order it was added.
    batch.insert(batch.end(), std::make_move_iterator(deferred.begin()), std::make_move_iterator(deferred.end()));
    for (auto& work : batch) {
        Uncaught::guard(work);
    }
    return static_cast<int>(batch.size());
}

bool MainQueue::pending()
{
    std::lock_guard guard(queue().lock);
    return !queue().posted.empty() || !queue().deferred.empty();
}

void MainQueue::beginOutside()
{
    ++queue().outside;
}

void MainQueue::endOutside()
{
    --queue().outside;
}

int MainQueue::outside()
{
    return queue().outside.load();
}

} // namespace quor
