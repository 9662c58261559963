#pragma once

#include "engine/io/LoadQueue.h"
#include "engine/runtime/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace quor::core {
struct LoaderContext;
}

namespace quor::common {

/// Several load queues of the queued loader that fetch side by side: each request goes to the next
/// queue in turn, whatever its kind or priority.
class MultiQueue : public Object {
public:
    /// Queues named name, "_" and the index.
    MultiQueue(int count, bool continueOnError, const core::LoaderContext* context, std::string name = "queue");

    std::shared_ptr<io::LoadItem> addItem(const std::string& address, const std::string& title, serial::Value info,
        io::LoadKind kind, io::LoadPriority priority);
    void execute();
    std::shared_ptr<io::LoadItem> getItemByTitle(const std::string& title) const;
    void reprioritize(const std::shared_ptr<io::LoadItem>& item, io::LoadPriority priority);
    bool loading() const;
    /// Resets every queue.
    void reset();
    const std::vector<std::shared_ptr<io::LoadQueue>>& queues() const { return _queues; }

protected:
    void onDispose() override;

private:
    std::vector<std::shared_ptr<io::LoadQueue>> _queues;
    std::size_t _next = 0;
};

} // namespace quor::common
