#pragma once

#include "native/socialweb/ISocialWebApi.h"

#include <string>

namespace quor::native {

/// The form encoding of web-API parameters, for a query or a form body.
class WebForm {
public:
    /// Every byte but the unreserved ones as %XX, so that any text survives as a path segment.
    static std::string component(const std::string& text);
    /// name=value pairs joined by "&", leaving out the parameter named skip.
    static std::string encode(const WebParams& params, const std::string& skip = {});
};

} // namespace quor::native
