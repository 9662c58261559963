#pragma once

#include "engine/io/LoadQueue.h"
#include "engine/runtime/Object.h"

#include <map>
#include <memory>
#include <string>

namespace quor::io {

/// Named load queues, fetching side by side, each in its own order. The asset loader spreads
/// its requests over several of them. Owned by whoever made it (the platform object);
/// disposing it resets every queue.
class QueuedLoader : public Object {
public:
    /// The queue of this name, made on first use with these settings (later calls ignore them).
    std::shared_ptr<LoadQueue> queue(const std::string& name, int maxConcurrent = 1, bool continueOnError = true);
    /// nullptr when no queue of that name was made.
    std::shared_ptr<LoadQueue> find(const std::string& name) const;
    /// True while any queue is fetching.
    bool loading() const;
    /// The first item with this title in any queue, searched in the order of the queues' names.
    std::shared_ptr<LoadItem> findByTitle(const std::string& title) const;
    void resetAll();

protected:
    void onDispose() override;

private:
    std::map<std::string, std::shared_ptr<LoadQueue>> _queues;
};

} // namespace quor::io
