#pragma once

#include "engine/runtime/Signal.h"

#include <deque>
#include <functional>
#include <memory>

namespace quor::display {

/// Work cut into steps, done over several frames.
class Job {
public:
    virtual ~Job() = default;
    /// Does one step; true when the job is finished.
    virtual bool step() = 0;
};

/// The per-frame job queue: each frame it steps the first job, and the next when that one is done,
/// for as long as the frame's budget lasts (real time, whatever the runtime's clock does). At least
/// one step runs on every frame on which a job waits, so a budget of 0 means one step a frame.
/// onEmpty is raised at the end of every frame on which the queue is empty, including the frame on
/// which it ran empty. An exception from a step drops that job and goes on to Uncaught.
class JobQueue {
public:
    static constexpr double DefaultBudgetMs = 5;
    static constexpr double MaxBudgetMs = 15;

    /// The job is held until it finishes.
    void add(std::shared_ptr<Job> job);
    void add(std::function<bool()> step);
    void clear();
    std::size_t size() const { return _jobs.size(); }
    bool empty() const { return _jobs.empty(); }

    double budgetMs() const { return _budgetMs; }
    /// Clamped to 0..MaxBudgetMs; not a number is 0.
    void setBudgetMs(double budgetMs);

    /// Runs the frame's steps; Engine2D calls it once a frame. Returns how many steps ran.
    int runFrame();

    Signal<> onEmpty;

private:
    std::deque<std::shared_ptr<Job>> _jobs;
    double _budgetMs = DefaultBudgetMs;
};

} // namespace quor::display
