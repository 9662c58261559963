#include "core/logging/CallbackTarget.h"

namespace quor::core {

void CallbackTarget::internalLog(const std::string& prefix, const std::string& rest)
{
    if (_callback) {
        _callback(prefix + rest);
    }
}

} // namespace quor::core
