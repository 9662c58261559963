#include "engine/io/QueuedLoader.h"

#include <algorithm>

namespace quor::io {

std::shared_ptr<LoadQueue> QueuedLoader::queue(const std::string& name, int maxConcurrent, bool continueOnError)
{
    auto& slot = _queues[name];
    if (!slot) {
        slot = create<LoadQueue>(name, maxConcurrent, continueOnError);
    }
    return slot;
}

std::shared_ptr<LoadQueue> QueuedLoader::find(const std::string& name) const
{
    const auto found = _queues.find(name);
    return found == _queues.end() ? nullptr : found->second;
}

bool QueuedLoader::loading() const
{
    return std::ranges::any_of(_queues, [](const auto& entry) { return entry.second->loading(); });
}

std::shared_ptr<LoadItem> QueuedLoader::findByTitle(const std::string& title) const
{
    for (const auto& [name, queue] : _queues) {
        if (auto item = queue->findByTitle(title)) {
            return item;
        }
    }
    return nullptr;
}

void QueuedLoader::resetAll()
{
    for (auto& [name, queue] : _queues) {
        queue->reset();
    }
}

void QueuedLoader::onDispose()
{
    for (auto& [name, queue] : _queues) {
        queue->dispose();
    }
    _queues.clear();
}

} // namespace quor::io
