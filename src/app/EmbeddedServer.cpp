/*
 * Runs a game server for the lifetime of one object: construction configures and starts it,
 * destruction stops it, and its log lines are carried to the game thread through the main queue.
 */
#include "app/EmbeddedServer.h"

#include "core/logging/Log.h"
#include "engine/runtime/MainQueue.h"
#include "server/GameServer.h"

#include <stdexcept>

namespace quor::app {

EmbeddedServer::EmbeddedServer(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder)
{
    server::GameServer::Options options;
    options.dataFolder = dataFolder / FOLDER;
    options.contentFolder = contentFolder;
    // The server's threads log; the game's log belongs to the game thread.
    options.log = [](const std::string& line) { MainQueue::post([line] { core::Log::debug("server: " + line); }); };
    try {
        _server = std::make_unique<server::GameServer>(std::move(options));
        _server->start();
    } catch (const std::exception& error) {
        // A throwing constructor skips the destructor, so stop() is not called on this path; the
        // member pointer alone releases a half-started server.
        throw std::runtime_error(std::string("cannot start the game's own server: ") + error.what());
    }
}

EmbeddedServer::~EmbeddedServer()
{
    _server->stop();
}

std::string EmbeddedServer::url() const
{
    return _server->url();
}

} // namespace quor::app
