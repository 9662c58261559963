#pragma once

#include <functional>
#include <vector>

namespace quor::display {

/// Work that must run before a frame is drawn, such as controls that lay themselves out again.
/// The engine runs it before it clears the redraw request, so what the work changes is drawn in
/// the same frame and asks for no frame after it.
class BeforeRender {
public:
    static void add(std::function<void()> work) { pending().push_back(std::move(work)); }

    /// Runs what is waiting; work added meanwhile runs too, for a bounded number of rounds.
    static void run()
    {
        constexpr int maxRounds = 8;
        for (int round = 0; round < maxRounds && !pending().empty(); ++round) {
            auto batch = std::move(pending());
            pending().clear();
            for (auto& work : batch) {
                work();
            }
        }
    }

private:
    static std::vector<std::function<void()>>& pending()
    {
        static std::vector<std::function<void()>> work;
        return work;
    }
};

} // namespace quor::display
