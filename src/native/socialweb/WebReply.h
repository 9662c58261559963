#pragma once

#include "engine/serial/Value.h"

#include <string>

namespace quor::native {

/// Turns what the web API answered into the (result, failure) pair of its callers.
class WebReply {
public:
    static constexpr int OK_FIRST = 200;
    static constexpr int OK_LAST = 299;

    serial::Value result;
    serial::Value failure;

    /// A reply of that status and body.
    static WebReply fromHttp(int status, const std::string& body);
    /// No reply arrived.
    static WebReply fromTransport(int code, const std::string& description);
    /// A failure made on this side, before anything was sent.
    static WebReply refused(const std::string& message);
};

} // namespace quor::native
