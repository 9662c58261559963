#include "core/logging/LogTargets.h"

#include <algorithm>

namespace quor::core {

namespace {
constexpr std::string_view defaultDomain = "quorvane";

struct State {
    std::unique_ptr<TraceTarget> trace;
    std::shared_ptr<CallbackTarget> line;
    std::shared_ptr<CallbackTarget> error;
    std::vector<std::string> muted;
    int delivering = 0;
};

State& state()
{
    static State logging;
    return logging;
}
} // namespace

TraceTarget& LogTargets::trace(std::string_view firstDomain)
{
    auto& target = state().trace;
    if (!target) {
        target = std::make_unique<TraceTarget>();
        target->includeDate = false;
        target->includeDomain = firstDomain != defaultDomain;
    }
    return *target;
}

std::shared_ptr<CallbackTarget> LogTargets::line()
{
    return state().line;
}

std::shared_ptr<CallbackTarget> LogTargets::error()
{
    return state().error;
}

void LogTargets::setLine(std::shared_ptr<CallbackTarget> target)
{
    state().line = std::move(target);
}

void LogTargets::setError(std::shared_ptr<CallbackTarget> target)
{
    state().error = std::move(target);
}

bool LogTargets::isMuted(std::string_view domain)
{
    const auto& muted = state().muted;
    return std::find(muted.begin(), muted.end(), domain) != muted.end();
}

void LogTargets::mute(std::string domain)
{
    state().muted.push_back(std::move(domain));
}

bool LogTargets::delivering()
{
    return state().delivering > 0;
}

LogTargets::Delivery::Delivery()
{
    ++state().delivering;
}

LogTargets::Delivery::~Delivery()
{
    --state().delivering;
}

} // namespace quor::core
