#pragma once

#include "server/GameServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quor::server::test {

/// A signed-in account: its user id as the game writes it ("FB_" and digits), token and number.
struct Player {
    std::string id;
    std::string token;
    std::int64_t account = 0;
};

/// A game server on a free loopback port over a fresh folder, with a hand-set wall clock and its
/// log kept in memory. restart() brings it back up over the same files.
class ServerFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t StartMs = 1'800'000'000'000;

    void SetUp() override;
    void TearDown() override;

    void restart();
    GameServer::Options options();

    httplib::Client client() const;
    /// Signs in and returns the reply record; fails the test when the status is not 200.
    nlohmann::json signIn(const std::string& name, const std::string& passphrase);
    httplib::Result postSignIn(const std::string& name, const std::string& passphrase);
    /// Signs the name in with a fixed passphrase.
    Player player(const std::string& name);
    /// path with the login keys in front of extraQuery.
    static std::string withLogin(const std::string& path, const std::string& token, const std::string& extraQuery = "");
    std::vector<std::string> logLines();

    std::filesystem::path _folder;
    std::filesystem::path _data;
    std::filesystem::path _content;
    std::atomic<std::int64_t> _nowMs{StartMs};
    std::unique_ptr<GameServer> _server;
    std::size_t _maxBodyBytes = GameServer::Options().maxBodyBytes;
    int _threads = 8;

private:
    std::mutex _logLock;
    std::vector<std::string> _log;
};

} // namespace quor::server::test
