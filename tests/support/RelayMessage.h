#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::testing {

class RelaySocket;

/// An HTTP/1.1 request or reply as the relay read it: its start line, its headers in order, its
/// body with any chunked framing taken off, and the bytes exactly as they came.
struct RelayMessage {
    static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

    std::string startLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string raw;
    /// Requests: the verb and the target as written. Replies: the status.
    std::string method;
    std::string target;
    int status = 0;
    /// The sender ends the message by closing, or asked for the connection to close after it.
    bool closes = false;

    /// The first header of this name, compared without case.
    std::optional<std::string> header(const std::string& name) const;
    /// The message with its body framed by Content-Length, whatever framing it came with. A
    /// request that announced no body keeps none.
    std::string reframed() const;
};

/// The next request on a client's connection, or nothing when the client closed or sent what
/// is not HTTP. A client that expects to be told to continue is told so at once.
std::optional<RelayMessage> readRelayRequest(RelaySocket& client);
/// The server's reply to a request with the given verb; interim replies are skipped.
std::optional<RelayMessage> readRelayReply(RelaySocket& server, const std::string& method);

} // namespace quor::testing
