/*
 * Keeps three maps of signals, one for each kind of event, and passes every add and every report
 * through shared helpers. An add finds or makes the signal of its name and wraps the listener in a
 * guard. A report looks the signal up, runs it and erases it if no listener is left. A report for
 * a name without a signal does nothing and makes no entry.
 */
#include "common/assets/loader/FileListeners.h"

#include "engine/runtime/Uncaught.h"

namespace quor::common {

namespace {
template <class S> S& signalOf(std::unordered_map<std::string, std::shared_ptr<S>>& signals, const std::string& name)
{
    auto& signal = signals[name];
    if (!signal) {
        signal = std::make_shared<S>();
    }
    return *signal;
}

template <class Fn> auto guarded(Fn listener)
{
    return [listener = std::move(listener)](const auto& argument) { Uncaught::guard([&] { listener(argument); }); };
}
} // namespace

Connection FileListeners::addComplete(const std::string& name, Complete listener)
{
    return signalOf(_complete, name).add(guarded(std::move(listener)));
}

Connection FileListeners::addProgress(const std::string& name, Progress listener)
{
    return signalOf(_progress, name).add(guarded(std::move(listener)));
}

Connection FileListeners::addError(const std::string& name, Error listener)
{
    return signalOf(_error, name).add(guarded(std::move(listener)));
}

void FileListeners::error(const std::string& name, const std::string& reason)
{
    dispatch(_error, name, reason);
}

void FileListeners::complete(const std::string& name, const AssetLoadEvent& event)
{
    dispatch(_complete, name, event);
}

void FileListeners::progress(const std::string& name, double fraction)
{
    dispatch(_progress, name, fraction);
}

template <class S, class... A>
void FileListeners::dispatch(
    std::unordered_map<std::string, std::shared_ptr<S>>& signals, const std::string& name, const A&... args)
{
    const auto found = signals.find(name);
    if (found == signals.end()) {
        return;
    }
    // Held here: a listener may add to, or empty, this very signal while it runs.
    const auto signal = found->second;
    signal->dispatch(args...);
    // Looked up again because a listener may have changed the map, which can leave the first
    // iterator invalid. Comparing the signals keeps a newer one under the same name from being
    // erased.
    const auto after = signals.find(name);
    if (after != signals.end() && after->second == signal && signal->numListeners() == 0) {
        signals.erase(after);
    }
}

} // namespace quor::common
