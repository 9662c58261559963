#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quor::server::test {
namespace {

using namespace std::chrono_literals;

/// The real solitaire-server program on a free port, its standard error kept in a file.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        _folder = std::filesystem::temp_directory_path() / ("quor-server-program-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        _stderr = _folder / "stderr.log";
        _pid = fork();
        ASSERT_GE(_pid, 0);
        if (_pid == 0)
            runChild();
        _port = waitForPort();
    }

    void TearDown() override
    {
        if (_pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        std::filesystem::remove_all(_folder);
    }

    [[noreturn]] void runChild()
    {
        const std::string data = (_folder / "data").string();
        const std::string log = _stderr.string();
        std::freopen(log.c_str(), "w", stderr);
        execl(QUOR_SERVER_PROGRAM, QUOR_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data", data.c_str(), nullptr);
        _exit(127);
    }

    std::string log() const
    {
        std::ifstream in(_stderr);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    int waitForPort() const
    {
        const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch found;
            const auto text = log();
            if (std::regex_search(text, found, listening))
                return std::stoi(found[1]);
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    /// The exit status, or -1 when the program is still running after timeout.
    int waitForExit(std::chrono::milliseconds timeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }

    std::filesystem::path _folder;
    std::filesystem::path _stderr;
    pid_t _pid = -1;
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
    kill(_pid, SIGTERM);
    EXPECT_EQ(waitForExit(3s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    const auto text = log();
    EXPECT_NE(text.find("access_token=***"), std::string::npos) << text;
    EXPECT_EQ(text.find(token), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden words"), std::string::npos) << text;
}

TEST_F(Program, StopsOnSigintToo)
{
    ASSERT_GT(_port, 0) << log();
    kill(_pid, SIGINT);
    EXPECT_EQ(waitForExit(3s), 0);
}

} // namespace
} // namespace quor::server::test
