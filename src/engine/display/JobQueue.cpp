/*
 * Steps queued jobs in order of arrival within a time budget per frame, wrapping plain functions
 * as jobs so that both kinds share one queue.
 */
#include "engine/display/JobQueue.h"

#include "engine/runtime/Uncaught.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quor::display {

namespace {

/// A job made of one function.
class StepJob : public Job {
public:
    explicit StepJob(std::function<bool()> step) : _step(std::move(step)) { }
    bool step() override { return _step(); }

private:
    std::function<bool()> _step;
};

double realMs()
{
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // A steady clock, so setting the system time cannot stretch or cut the budget.
    return Milliseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void JobQueue::add(std::shared_ptr<Job> job)
{
    if (job) {
        _jobs.push_back(std::move(job));
    }
}

void JobQueue::add(std::function<bool()> step)
{
    if (step) {
        _jobs.push_back(std::make_shared<StepJob>(std::move(step)));
    }
}

void JobQueue::clear()
{
    _jobs.clear();
}

void JobQueue::setBudgetMs(double budgetMs)
{
    // Not a number is caught first, as std::clamp would let it through.
    _budgetMs = std::isnan(budgetMs) ? 0 : std::clamp(budgetMs, 0.0, MaxBudgetMs);
}

int JobQueue::runFrame()
{
    const double start = realMs();
    int steps = 0;
    while (!_jobs.empty() && (steps == 0 || realMs() - start < _budgetMs)) {
        // Held: the step may clear the queue or add to it.
        const auto job = _jobs.front();
        // Stays true when the step throws, which is how a failing job gets dropped instead of
        // being repeated.
        bool finished = true;
        Uncaught::guard([&] { finished = job->step(); });
        ++steps;
        // The step may have cleared the queue, so the front is removed only if it is still this
        // job.
        if (finished && !_jobs.empty() && _jobs.front() == job) {
            _jobs.pop_front();
        }
    }
    if (_jobs.empty()) {
        onEmpty.dispatch();
    }
    return steps;
}

} // namespace quor::display
