/*
 * Builds a throwaway data and content folder, lets the seed fill the database, then starts the
 * game server over them and takes it all down again in the destructor.
 */
#include "LocalServer.h"

#include "StartupBench.h"

#include "server/Database.h"
#include "server/GameServer.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace quor::bench {
namespace {
constexpr std::string_view ErrorPrefix = "error:";
} // namespace

LocalServer::LocalServer(const Seed& seed) : _folder(freshFolder("quor-bench-server"))
{
    server::GameServer::Options options;
    options.dataFolder = _folder / "data";
    options.contentFolder = _folder / "content";
    std::filesystem::create_directories(options.dataFolder);
    std::filesystem::create_directories(options.contentFolder);
    std::ofstream(options.contentFolder / "config.xml") << "<config/>";
    // One line a request would drown the figures.
    options.log = [](const std::string& line) {
        if (line.starts_with(ErrorPrefix))
            std::fprintf(stderr, "solitaire-server: %s\n", line.c_str());
    };
    // The block closes the seeding database before the server is made over the same data folder.
    if (seed) {
        server::Database database(options.dataFolder / server::GameServer::DatabaseFile);
        seed(database);
    }
    _server = std::make_unique<server::GameServer>(std::move(options));
    _server->start();
}

LocalServer::~LocalServer()
{
    // The server goes before its folder is deleted, as the members would only be destroyed after
    // this body.
    _server.reset();
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

int LocalServer::port() const
{
    return _server->port();
}

} // namespace quor::bench
