#include "common/assets/loader/MultiQueue.h"

#include <algorithm>

namespace quor::common {

namespace {
/// Each queue fetches one file at a time; parallelism comes from the number of queues.
constexpr int kConcurrentPerQueue = 1;
constexpr int kFewestQueues = 1;
} // namespace

MultiQueue::MultiQueue(int count, bool continueOnError, const core::LoaderContext* /*context*/, std::string name)
{
    // The engine's queues run no scripts and keep no symbol tables: the context asks nothing of them.
    const int queues = std::max(kFewestQueues, count);
    _queues.reserve(static_cast<std::size_t>(queues));
    for (int index = 0; index < queues; ++index) {
        _queues.push_back(
            create<io::LoadQueue>(name + "_" + std::to_string(index), kConcurrentPerQueue, continueOnError));
    }
}

std::shared_ptr<io::LoadItem> MultiQueue::addItem(const std::string& address, const std::string& title,
    serial::Value info, io::LoadKind kind, io::LoadPriority priority)
{
    auto item = _queues[_next]->add(address, title, std::move(info), kind, priority);
    _next = (_next + 1) % _queues.size();
    return item;
}

void MultiQueue::execute()
{
    // A queue started empty reports completion at once, which would read as "all done" while a
    // sibling still waits to start: only queues with work are started.
    for (const auto& queue : _queues) {
        const bool hasWork = std::ranges::any_of(queue->items(), [](const auto& item) { return !item->finished(); });
        if (hasWork && !queue->started()) {
            queue->start();
        }
    }
}

std::shared_ptr<io::LoadItem> MultiQueue::getItemByTitle(const std::string& title) const
{
    for (const auto& queue : _queues) {
        if (auto item = queue->findByTitle(title)) {
            return item;
        }
    }
    return nullptr;
}

void MultiQueue::reprioritize(const std::shared_ptr<io::LoadItem>& item, io::LoadPriority priority)
{
    for (const auto& queue : _queues) {
        queue->reprioritize(item, priority);
    }
}

bool MultiQueue::loading() const
{
    return std::ranges::any_of(_queues, [](const auto& queue) { return queue->loading(); });
}

void MultiQueue::reset()
{
    for (const auto& queue : _queues) {
        queue->reset();
    }
}

void MultiQueue::onDispose()
{
    for (const auto& queue : _queues) {
        queue->dispose();
    }
}

} // namespace quor::common
