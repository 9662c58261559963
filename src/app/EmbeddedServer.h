#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quor::server {
class GameServer;
}

namespace quor::app {

/// The game server inside the game's own process, for a game started without a server address.
/// It listens on a free loopback port over the one database of the data folder, which every
/// profile of that folder shares: two games started on two profiles each run one and see the
/// same accounts, matches and chat, so they can play each other with nothing else running.
/// Its request lines go to the game's log at debug level, without tokens or passphrases.
class EmbeddedServer {
public:
    /// Below the data folder; the profiles' own folders are its siblings.
    static constexpr const char* FOLDER = "server";

    /// Starts serving at once. Throws std::runtime_error, with a line fit for the player, when
    /// the database cannot be opened or no port can be had.
    EmbeddedServer(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder);
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;
    /// Returns once no request is served any more.
    ~EmbeddedServer();

    /// "http://127.0.0.1:PORT", for the game's service address.
    std::string url() const;

private:
    std::unique_ptr<server::GameServer> _server;
};

} // namespace quor::app
