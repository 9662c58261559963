#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quor::pack {

/// Runs a batch of independent jobs on every core and waits for all of them. When jobs fail, the
/// error of the first failing job in the order they were added is the one thrown, so that a build
/// with several faults reports the same one every time.
class JobPool {
public:
    explicit JobPool(unsigned threads = 0);

    void add(std::function<void()> job);
    /// Runs and forgets the jobs added so far; rethrows as described above.
    void run();
    unsigned threads() const { return _threads; }

private:
    unsigned _threads;
    std::vector<std::function<void()>> _jobs;
};

} // namespace quor::pack
