#pragma once

#include "server/RequestTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    /// The Authorization header, which the social network's web API takes a bearer token in.
    std::string authorization;
    std::int64_t account = 0;
};

/// The HTTP statuses the server answers with.
namespace status {
constexpr int Ok = 200;
constexpr int Found = 302;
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
    /// Sent besides the content type, such as the Location of a redirect.
    std::vector<std::pair<std::string, std::string>> headers = {};

    static Reply json(std::string body) { return {Ok, std::move(body)}; }
    static Reply text(std::string body) { return {Ok, std::move(body), "text/plain; charset=utf-8"}; }
    static Reply error(int status, std::string reason)
    {
        return {status, std::move(reason), "text/plain; charset=utf-8"};
    }
    static Reply html(int status, std::string page) { return {status, std::move(page), "text/html; charset=utf-8"}; }
    static Reply redirect(std::string location)
    {
        return {status::Found, "", "text/plain; charset=utf-8", {{"Location", std::move(location)}}};
    }
};

} // namespace quor::server
