#pragma once

#include "common/assets/loader/AssetLoadEvent.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quor::common {

/// The loader's per-file completion, progress and error signals, keyed by resolved name. A signal is made
/// by the first listener of its file and dropped once it has none left. A listener that throws is
/// reported to Uncaught, so that the other parties waiting for the file, and the queue that
/// fetched it, carry on.
class FileListeners {
public:
    using Complete = std::function<void(const AssetLoadEvent&)>;
    using Progress = std::function<void(double)>;
    using Error = std::function<void(const std::string&)>;

    Connection addComplete(const std::string& name, Complete listener);
    Connection addProgress(const std::string& name, Progress listener);
    Connection addError(const std::string& name, Error listener);

    void complete(const std::string& name, const AssetLoadEvent& event);
    void progress(const std::string& name, double fraction);
    void error(const std::string& name, const std::string& reason);

private:
    using CompleteSignal = Signal<const AssetLoadEvent&>;
    using ProgressSignal = Signal<double>;
    using ErrorSignal = Signal<const std::string&>;

    template <class S, class... A>
    static void dispatch(
        std::unordered_map<std::string, std::shared_ptr<S>>& signals, const std::string& name, const A&... args);

    std::unordered_map<std::string, std::shared_ptr<CompleteSignal>> _complete;
    std::unordered_map<std::string, std::shared_ptr<ProgressSignal>> _progress;
    std::unordered_map<std::string, std::shared_ptr<ErrorSignal>> _error;
};

} // namespace quor::common
