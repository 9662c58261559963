/*
 * Starts a game server in the test process over a temporary folder of its own and gives tests the
 * clients and sign-ins to talk to it. The server calls back into the fixture for the time and for
 * logging, so it has to be destroyed before the fixture's members are.
 */
#include "ServerFixture.h"

#include <fstream>
#include <random>

namespace quor::server::test {

void ServerFixture::SetUp()
{
    // A random suffix keeps test processes that run side by side out of each other's folders.
    std::random_device seed;
    _folder = std::filesystem::temp_directory_path() / ("quor-server-test-" + std::to_string(seed()));
    _data = _folder / "data";
    _content = _folder / "content";
    std::filesystem::create_directories(_content / "faces");
    std::ofstream(_content / "config.xml") << "<config/>";
    std::ofstream(_content / "0123abcd.png") << "PNGBYTES";
    std::ofstream(_content / "faces" / "face.json") << "{}";
    // Lies beside the content folder and not in it, so a test can ask for something outside the
    // pack.
    std::ofstream(_folder / "secret.txt") << "outside the pack";
    _server = std::make_unique<GameServer>(options());
    _server->start();
}

void ServerFixture::TearDown()
{
    // The server goes first, so that it no longer uses the files when they are removed.
    _server.reset();
    std::filesystem::remove_all(_folder);
}

GameServer::Options ServerFixture::options()
{
    GameServer::Options options;
    options.dataFolder = _data;
    options.contentFolder = _content;
    options.threads = _threads;
    options.maxBodyBytes = _maxBodyBytes;
    // Read anew on each call, so a test that sets _nowMs moves the time of a running server.
    options.nowMs = [this] { return _nowMs.load(); };
    options.log = [this](const std::string& line) {
        // Lines can arrive from server threads while a test reads the log.
        std::lock_guard guard(_logLock);
        _log.push_back(line);
    };
    return options;
}

void ServerFixture::restart()
{
    // Destroyed before the next one is built; a plain assignment would construct the new server
    // while the old one still had the same files open.
    _server.reset();
    _server = std::make_unique<GameServer>(options());
    _server->start();
}

httplib::Client ServerFixture::client() const
{
    // The port is asked for each time, as it can change with a restart.
    httplib::Client client("127.0.0.1", _server->port());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    return client;
}

httplib::Result ServerFixture::postSignIn(const std::string& name, const std::string& passphrase)
{
    const nlohmann::json body{{"name", name}, {"passphrase", passphrase}};
    return client().Post("/accounts/sign-in", body.dump(), "text/plain;charset=UTF-8");
}

nlohmann::json ServerFixture::signIn(const std::string& name, const std::string& passphrase)
{
    auto reply = postSignIn(name, passphrase);
    EXPECT_TRUE(reply);
    if (!reply)
        return {};
    EXPECT_EQ(reply->status, 200) << reply->body;
    return nlohmann::json::parse(reply->body, nullptr, false);
}

Player ServerFixture::player(const std::string& name)
{
    const auto reply = signIn(name, "pass");
    const auto digits = reply.value("id", "0");
    return {"FB_" + digits, reply.value("accessToken", ""), std::stoll(digits)};
}

std::string ServerFixture::withLogin(const std::string& path, const std::string& token, const std::string& extraQuery)
{
    return path + "?login_network=FB&access_token=" + token + (extraQuery.empty() ? "" : "&" + extraQuery);
}

std::vector<std::string> ServerFixture::logLines()
{
    std::lock_guard guard(_logLock);
    // The copy is made while the lock is held.
    return _log;
}

} // namespace quor::server::test
