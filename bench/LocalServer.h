#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace quor::server {
class Database;
class GameServer;
} // namespace quor::server

namespace quor::bench {

/// The game server on a free loopback port over a temporary folder of its own, which goes when
/// this does. A seed may fill the database before the server opens it, for setups too large to
/// make through requests. The server logs only its errors, to standard error.
class LocalServer {
public:
    using Seed = std::function<void(server::Database&)>;

    explicit LocalServer(const Seed& seed = {});
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer();

    int port() const;
    /// A scratch folder beside the server's data, removed with it.
    std::filesystem::path scratchFolder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<server::GameServer> _server;
};

} // namespace quor::bench
