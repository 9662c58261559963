/*
 * Tells a command that completed from one that merely ended by tying both callbacks to the shared
 * lifetime of the completion: running it reports onComplete, and destroying its last copy unrun
 * queues endedWithout.
 */
#include "solitaire/commands/service/CompletionWatch.h"

#include "engine/runtime/MainQueue.h"

#include <memory>
#include <utility>

namespace quor::solitaire {

namespace {
// Lives exactly as long as the last copy of the completion given to the command.
struct Outcome {
    CompletionWatch::Callback onComplete;
    CompletionWatch::Callback endedWithout;
    bool reported = false;

    Outcome(CompletionWatch::Callback complete, CompletionWatch::Callback without)
        : onComplete(std::move(complete)), endedWithout(std::move(without))
    {
    }
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;
    ~Outcome()
    {
        if (!reported && endedWithout) {
            MainQueue::later(std::move(endedWithout));
        }
    }
};
} // namespace

CompletionWatch::Callback CompletionWatch::watch(Callback onComplete, Callback endedWithout)
{
    auto outcome = std::make_shared<Outcome>(std::move(onComplete), std::move(endedWithout));
    return [outcome] {
        // The flag is set before the callback runs, so a second call, even one made from inside
        // onComplete, returns here and the destructor stays quiet.
        if (std::exchange(outcome->reported, true)) {
            return;
        }
        if (outcome->onComplete) {
            outcome->onComplete();
        }
    };
}

} // namespace quor::solitaire
