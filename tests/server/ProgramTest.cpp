#include "ServerProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>

namespace quor::server::test {
namespace {

using namespace std::chrono_literals;

/// The real solitaire-server program on a free port over a fresh folder.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        _folder = std::filesystem::temp_directory_path() / ("quor-server-program-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        _process = std::make_unique<ServerProcess>(_folder / "data", _folder / "stderr.log");
        _port = _process->port();
    }

    void TearDown() override
    {
        _process.reset();
        std::filesystem::remove_all(_folder);
    }

    std::string log() const { return _process->log(); }

    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _process;
    int _port = 0;
};

TEST_F(Program, StopsPromptlyOnSigtermWhileAClientIsKeptAlive)
{
    ASSERT_GT(_port, 0) << log();
    httplib::Client client("127.0.0.1", _port);
    client.set_keep_alive(true);
    const auto signIn = client.Post("/accounts/sign-in", R"({"name":"ada","passphrase":"hidden words"})", "text/plain");
    ASSERT_TRUE(signIn);
    ASSERT_EQ(signIn->status, 200);
    const auto token = nlohmann::json::parse(signIn->body).value("accessToken", "");
    ASSERT_EQ(client.Get("/me/solitaire/data?login_network=FB&access_token=" + token)->status, 200);

    const auto started = std::chrono::steady_clock::now();
    _process->signal(SIGTERM);
    EXPECT_EQ(_process->waitForExit(3s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    const auto text = log();
    EXPECT_NE(text.find("access_token=***"), std::string::npos) << text;
    EXPECT_EQ(text.find(token), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden words"), std::string::npos) << text;
}

TEST_F(Program, StopsOnSigintToo)
{
    ASSERT_GT(_port, 0) << log();
    _process->signal(SIGINT);
    EXPECT_EQ(_process->waitForExit(3s), 0);
}

} // namespace
} // namespace quor::server::test
