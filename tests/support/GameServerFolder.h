#pragma once

#include "engine/io/KeyValueStore.h"
#include "engine/io/SecureStore.h"
#include "server/GameServer.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace quor::testing {

/// The real game server, in the test's own process on loopback, over a temporary folder of its
/// own. Only programs that link the server include this. stopServer() closes the stores the device
/// opened before the folder goes, so nothing is written into it afterwards.
class GameServerFolder {
public:
    /// An empty folder named for this process, left over from no earlier run.
    static std::filesystem::path freshFolder(const std::string& name)
    {
        auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    /// Starts the server on `dataFolder` (inside `folder`), with `settings` as its settings file
    /// when given.
    void startServer(const std::filesystem::path& dataFolder, const std::string& settings = {})
    {
        std::filesystem::create_directories(dataFolder);
        if (!settings.empty())
            std::ofstream(dataFolder / "settings.json") << settings;
        server::GameServer::Options options;
        options.dataFolder = dataFolder;
        options.log = [](const std::string&) {};
        server = std::make_unique<server::GameServer>(options);
        server->start();
    }

    void stopServer()
    {
        if (server)
            server->stop();
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<server::GameServer> server;
};

} // namespace quor::testing
