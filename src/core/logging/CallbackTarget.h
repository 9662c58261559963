#pragma once

#include "core/logging/LineFormattedTarget.h"

#include <functional>

namespace quor::core {

/// Hands each whole log line, prefix and rest as one text, to a callback.
class CallbackTarget : public LineFormattedTarget {
public:
    using Callback = std::function<void(const std::string&)>;

    explicit CallbackTarget(Callback callback) : _callback(std::move(callback)) { }

protected:
    void internalLog(const std::string& prefix, const std::string& rest) override;

private:
    Callback _callback;
};

} // namespace quor::core
