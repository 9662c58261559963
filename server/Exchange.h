#pragma once

#include "server/RequestTarget.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::server {

/// One request as an endpoint sees it: the method after any override, the parsed target, the
/// body and, once the login keys were checked, the caller's account.
struct Call {
    std::string method;
    RequestTarget target;
    std::string body;
    /// The Host header, for addresses that point back at this server.
    std::string host;
    bool secure = false;
    std::int64_t account = 0;
};

/// The HTTP statuses the server answers with.
namespace status {
constexpr int Ok = 200;
constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int Conflict = 409;
constexpr int PayloadTooLarge = 413;
constexpr int TooManyRequests = 429;
} // namespace status

/// What an endpoint answers.
struct Reply {
    static constexpr int Ok = status::Ok;

    int status = Ok;
    std::string body;
    std::string contentType = "application/json";

    static Reply json(std::string body) { return {Ok, std::move(body)}; }
    static Reply text(std::string body) { return {Ok, std::move(body), "text/plain; charset=utf-8"}; }
    static Reply error(int status, std::string reason)
    {
        return {status, std::move(reason), "text/plain; charset=utf-8"};
    }
};

} // namespace quor::server
