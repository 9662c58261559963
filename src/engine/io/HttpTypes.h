#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::io {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What to send. method is the verb as it goes on the wire ("GET", "POST", "PUT", "DELETE"...).
/// A request with a body declares contentType; a POST without body sends an empty one. The URL's
/// path goes out exactly as written: no dot segments squashed, no escapes changed.
struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{30'000};
    static constexpr std::size_t kDefaultMaxReplyBytes = std::size_t{64} << 20;

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::optional<std::string> body;
    std::string contentType = "text/plain;charset=UTF-8";
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    /// From start to the last byte of the reply, so that a server that never ends cannot hold
    /// the game.
    std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout;
    /// A longer reply fails as an IO error rather than filling the memory.
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
};

/// A reply as the server sent it, whatever its status: the body of an error reply is kept.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;

    bool succeeded() const;
    /// The first header of this name, compared without case.
    std::optional<std::string> header(const std::string& name) const;
};

/// Io: no reply (refused, unreachable, timed out, cut off, too large, bad address).
/// Security: the server's certificate or the secure channel was refused.
enum class HttpErrorKind { Io, Security };

/// A request that got no reply. code is the transport's numeric error code.
struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Io;
    int code = 0;
    std::string description;
    bool timedOut = false;
};

/// How far a reply has come. total is known when the server declared the length.
struct HttpProgress {
    std::size_t received = 0;
    std::optional<std::size_t> total;
};

} // namespace quor::io
