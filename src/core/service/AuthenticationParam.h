#pragma once

#include <optional>
#include <string>

namespace quor::core {

/// One stored field of the login record; a value of nullopt is absent.
struct AuthenticationParam {
    std::string id;
    std::optional<std::string> value;
};

} // namespace quor::core
