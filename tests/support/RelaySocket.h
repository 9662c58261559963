#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quor::testing {

/// One end of a relayed TCP connection, with buffered reads. Every wait also watches the relay's
/// stop descriptor, so that a blocked read or write gives up as soon as the relay stops. Owns and
/// closes its descriptor.
class RelaySocket {
public:
    RelaySocket(int fd, int stopFd);
    ~RelaySocket();
    RelaySocket(const RelaySocket&) = delete;
    RelaySocket& operator=(const RelaySocket&) = delete;

    /// A connection to host:port, or null when it cannot be made.
    static std::unique_ptr<RelaySocket> connect(const std::string& host, int port, int stopFd);

    /// Bytes up to and including the delimiter; nothing on end of stream, stop, or when more
    /// than limit bytes come without it.
    std::optional<std::string> readUntil(std::string_view delimiter, std::size_t limit);
    std::optional<std::string> readExactly(std::size_t count);
    /// Everything until the peer closes; nothing past limit.
    std::optional<std::string> readToEnd(std::size_t limit);
    bool write(std::string_view bytes);

private:
    enum class Wait { Ready, Stopped };
    Wait waitFor(short events) const;
    bool fill();

    int _fd;
    int _stopFd;
    std::string _buffer;
};

} // namespace quor::testing
