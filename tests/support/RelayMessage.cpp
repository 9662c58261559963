/*
 * Reads HTTP/1.1 messages from a RelaySocket and turns them back into bytes. Both readers take the
 * head up to its empty line, split it with parseHead, interpret the start line and then choose how
 * to read the body: in chunks, by Content-Length, or, for a reply with neither, until the server
 * closes. Meanwhile raw collects the message's bytes as received and body only the content;
 * reframed() builds its bytes from the parsed fields instead. A malformed head or a body over the
 * limit gives nullopt.
 */
#include "support/RelayMessage.h"

#include "support/RelaySocket.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quor::testing {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::size_t kMaxChunkLine = 1024;
constexpr int kHex = 16;
constexpr int kDecimal = 10;
constexpr int kFirstFinalStatus = 200;
constexpr int kNoContent = 204;
constexpr int kNotModified = 304;
constexpr std::size_t kStatusLength = 3;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Expects token in lower case, since only the value is lowered. It matches anywhere in the value,
// so "gzip, chunked" contains "chunked"; a missing header has no token.
bool hasToken(const std::optional<std::string>& value, const std::string& token)
{
    return value && lower(*value).find(token) != std::string::npos;
}

template <typename Number> std::optional<Number> parseNumber(std::string_view text, int base)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // The whole text must be one number: "12x", an empty text or a value too large for the type
    // gives nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return number;
}

// Needs a head that ends in the empty line, as readUntil returns it. raw keeps that ending while
// head loses it, so the loop does not run into an empty last line. Without headers the first find
// gives npos and the loop is skipped.
std::optional<RelayMessage> parseHead(std::string head)
{
    RelayMessage message;
    message.raw = head;
    head.resize(head.size() - kHeadEnd.size());
    std::size_t at = head.find(kLineEnd);
    message.startLine = head.substr(0, at);
    while (at != std::string::npos) {
        const auto start = at + kLineEnd.size();
        at = head.find(kLineEnd, start);
        const auto line = std::string_view(head).substr(start, at == std::string::npos ? at : at - start);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            return std::nullopt;
        }
        message.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return message;
}

bool readChunked(RelaySocket& socket, RelayMessage& message)
{
    while (true) {
        const auto line = socket.readUntil(kLineEnd, kMaxChunkLine);
        if (!line) {
            return false;
        }
        message.raw += *line;
        // A size line of "1a;x=y" gives the digits "1a", a chunk of 26 bytes; what follows the
        // semicolon is kept in raw only.
        const auto digits = trim(std::string_view(*line).substr(0, line->find_first_of(";\r")));
        const auto size = parseNumber<std::size_t>(digits, kHex);
        // The limit covers the sum of all chunks. Subtracting cannot wrap, as body never exceeds
        // kMaxBodyBytes, whereas adding a huge size could.
        if (!size || *size > RelayMessage::kMaxBodyBytes - message.body.size()) {
            return false;
        }
        if (*size == 0) {
            break;
        }
        // The line end after a chunk's data is not counted in its size; it goes into raw but not
        // into body.
        const auto data = socket.readExactly(*size + kLineEnd.size());
        if (!data || !data->ends_with(kLineEnd)) {
            return false;
        }
        message.raw += *data;
        message.body.append(*data, 0, *size);
    }
    // Trailer fields, if any, end with an empty line.
    while (true) {
        const auto line = socket.readUntil(kLineEnd, kMaxChunkLine);
        if (!line) {
            return false;
        }
        message.raw += *line;
        if (*line == kLineEnd) {
            return true;
        }
    }
}

bool readLengthBody(RelaySocket& socket, RelayMessage& message, const std::string& value)
{
    const auto length = parseNumber<std::size_t>(value, kDecimal);
    if (!length || *length > RelayMessage::kMaxBodyBytes) {
        return false;
    }
    auto body = socket.readExactly(*length);
    if (!body) {
        return false;
    }
    // raw must copy the bytes before body takes them by move.
    message.raw += *body;
    message.body = std::move(*body);
    return true;
}

bool readFramedBody(RelaySocket& socket, RelayMessage& message)
{
    // Chunked wins over a Content-Length sent along with it. With neither, the body stays empty,
    // which is right for a request; readRelayReply handles that case itself for replies.
    if (hasToken(message.header("Transfer-Encoding"), "chunked")) {
        return readChunked(socket, message);
    }
    if (const auto length = message.header("Content-Length")) {
        return readLengthBody(socket, message, *length);
    }
    return true;
}

bool parseRequestLine(RelayMessage& message)
{
    // Splitting at the first and last space keeps spaces inside the target: "GET /a b HTTP/1.1"
    // has the target "/a b".
    const auto firstSpace = message.startLine.find(' ');
    const auto lastSpace = message.startLine.rfind(' ');
    if (firstSpace == std::string::npos || lastSpace == firstSpace) {
        return false;
    }
    message.method = message.startLine.substr(0, firstSpace);
    message.target = message.startLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const auto version = message.startLine.substr(lastSpace + 1);
    const auto connection = message.header("Connection");
    message.closes = hasToken(connection, "close") || (version == "HTTP/1.0" && !hasToken(connection, "keep-alive"));
    return version.starts_with("HTTP/1.");
}

bool parseStatusLine(RelayMessage& message)
{
    const auto space = message.startLine.find(' ');
    if (!message.startLine.starts_with("HTTP/1.") || space == std::string::npos) {
        return false;
    }
    const auto status
        = parseNumber<int>(std::string_view(message.startLine).substr(space + 1, kStatusLength), kDecimal);
    message.status = status.value_or(0);
    message.closes = hasToken(message.header("Connection"), "close");
    return status.has_value();
}

// These replies end with their head even if it has a Content-Length; waiting for a body would
// block until the server closes or the relay stops.
bool replyHasBody(const RelayMessage& reply, const std::string& method)
{
    return method != "HEAD" && reply.status != kNoContent && reply.status != kNotModified;
}

} // namespace

std::optional<std::string> RelayMessage::header(const std::string& name) const
{
    const auto wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) {
            return value;
        }
    }
    return std::nullopt;
}

std::string RelayMessage::reframed() const
{
    std::string bytes = startLine + std::string(kLineEnd);
    bool hadBody = false;
    for (const auto& [key, value] : headers) {
        const auto name = lower(key);
        // The body is stored without chunk framing, so the old framing headers no longer describe
        // it and one Content-Length replaces them.
        if (name == "content-length" || name == "transfer-encoding") {
            hadBody = true;
            continue;
        }
        // The relay answered the client's expectation itself; the server gets the body at once.
        if (name == "expect") {
            continue;
        }
        bytes += key + ": " + value + std::string(kLineEnd);
    }
    // A parsed request keeps status 0, so a nonzero one marks a reply, which gets a length even
    // when its body is empty.
    if (hadBody || status != 0) {
        bytes += "Content-Length: " + std::to_string(body.size()) + std::string(kLineEnd);
    }
    return bytes + std::string(kLineEnd) + body;
}

std::optional<RelayMessage> readRelayRequest(RelaySocket& client)
{
    auto head = client.readUntil(kHeadEnd, RelayMessage::kMaxHeadBytes);
    if (!head) {
        return std::nullopt;
    }
    auto message = parseHead(std::move(*head));
    if (!message || !parseRequestLine(*message)) {
        return std::nullopt;
    }
    // Sent before the body is read, because the client may hold the body back until it gets this.
    if (hasToken(message->header("Expect"), "100-continue") && !client.write("HTTP/1.1 100 Continue\r\n\r\n")) {
        return std::nullopt;
    }
    if (!readFramedBody(client, *message)) {
        return std::nullopt;
    }
    return message;
}

std::optional<RelayMessage> readRelayReply(RelaySocket& server, const std::string& method)
{
    while (true) {
        auto head = server.readUntil(kHeadEnd, RelayMessage::kMaxHeadBytes);
        if (!head) {
            return std::nullopt;
        }
        auto message = parseHead(std::move(*head));
        if (!message || !parseStatusLine(*message)) {
            return std::nullopt;
        }
        // An interim reply is just a head, so the next head follows directly; its bytes do not
        // reach the client.
        if (message->status < kFirstFinalStatus) {
            continue;
        }
        if (!replyHasBody(*message, method)) {
            return message;
        }
        const bool framed = message->header("Transfer-Encoding") || message->header("Content-Length");
        if (framed) {
            return readFramedBody(server, *message) ? message : std::nullopt;
        }
        // Without framing, the end of the connection is the end of the body, so the client's
        // connection has to close as well.
        auto rest = server.readToEnd(RelayMessage::kMaxBodyBytes);
        if (!rest) {
            return std::nullopt;
        }
        message->raw += *rest;
        message->body = std::move(*rest);
        message->closes = true;
        return message;
    }
}

} // namespace quor::testing
