#pragma once

#include <httplib.h>

#include <string>

namespace quor::testing {

/// A request to the game server in the form the game sends it: every verb but GET travels as a
/// POST that names the verb in a header.
inline httplib::Request gameRequest(const std::string& method, const std::string& target, const std::string& body = "")
{
    httplib::Request request;
    request.method = method == "GET" ? method : "POST";
    if (method != "GET" && method != "POST") {
        request.set_header("X-HTTP-Method-Override", method);
    }
    request.path = target;
    request.body = body;
    if (!body.empty()) {
        request.set_header("Content-Type", "text/plain;charset=UTF-8");
    }
    return request;
}

} // namespace quor::testing
