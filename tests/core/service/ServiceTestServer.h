#pragma once

#include "support/LoopbackHttpServer.h"

#include "core/logging/Log.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneService.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quor::core::test {

/// One request as the server read it: the raw target, before any decoding.
struct Received {
    std::string method;
    std::string target;
    std::string methodOverride;
    std::string contentType;
    std::string body;
};

/// A game server stand-in on a free loopback port: it records every request and answers with
/// whatever the test chose ("{}" with status 200 until then).
class ServiceTestServer {
public:
    using Responder = std::function<void(const httplib::Request&, httplib::Response&)>;

    ServiceTestServer()
        : _http(
            [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard guard(_lock);
                _received.push_back({request.method, request.target, request.get_header_value("X-HTTP-Method-Override"),
                    request.get_header_value("Content-Type"), request.body});
                _responder(request, response);
            },
            true)
    {
    }
    ServiceTestServer(const ServiceTestServer&) = delete;
    ServiceTestServer& operator=(const ServiceTestServer&) = delete;

    std::string url() const { return _http.url(); }

    void respond(Responder responder)
    {
        std::lock_guard guard(_lock);
        _responder = std::move(responder);
    }
    void respondWith(int status, std::string body)
    {
        respond([status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "text/plain");
        });
    }

    std::vector<Received> received()
    {
        std::lock_guard guard(_lock);
        return _received;
    }

private:
    std::mutex _lock;
    std::vector<Received> _received;
    Responder _responder
        = [](const httplib::Request&, httplib::Response& response) { response.set_content("{}", "text/plain"); };
    // Last: it answers through the members above from the moment it is made.
    quor::testing::LoopbackHttpServer _http;
};

/// What the callbacks of one request received.
struct Outcome {
    std::optional<serial::Value> completed;
    std::optional<serial::Value> failed;
    int calls = 0;
    bool ended() const { return calls > 0; }
};

/// A login record over stores of its own, a server, the log lines, and a loop to run requests.
class ServiceTest : public ::testing::Test {
protected:
    static constexpr const char* TOKEN = "tok/en+1";
    static constexpr const char* ENCODED_TOKEN = "tok%2Fen%2B1";
    static constexpr const char* LOGIN_QUERY = "?login_network=FB&access_token=tok%2Fen%2B1";

    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("core-quorvane-service-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        forgetStores();
        login = std::make_shared<Authentication>(io::KeyValueStore::openFile(_folder / "login.store"),
            io::KeyValueStore::openFile(_folder / "secrets.store"));
        Log::addTarget([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // Nothing of this test may end inside the next one.
        EXPECT_TRUE(runUntil([] { return io::HttpClient::active() == 0; }));
        Log::removeTarget();
        login.reset();
        forgetStores();
        std::filesystem::remove_all(_folder);
    }

    void signIn(std::optional<std::string> token = std::string(TOKEN))
    {
        login->setLoginNetwork("FB");
        login->setAccessToken(std::move(token));
    }

    std::shared_ptr<QuorvaneService> client(int verbose = QuorvaneServiceVerbosity::ERRORS, bool offline = false)
    {
        return create<QuorvaneService>("solitaire", server.url(), login, verbose, offline);
    }

    /// The two callbacks of a request, recording into a fresh outcome.
    struct Callbacks {
        std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
        QuorvaneService::ReplyFn complete()
        {
            return [o = outcome](const serial::Value& value) {
                o->completed = value;
                ++o->calls;
            };
        }
        QuorvaneService::ReplyFn error()
        {
            return [o = outcome](const serial::Value& value) {
                o->failed = value;
                ++o->calls;
            };
        }
    };

    /// Runs the game loop's share (transfers, completions, timers) until done() or time is up.
    static bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds most = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            io::HttpClient::wait(std::chrono::milliseconds(5));
            io::HttpClient::pump();
            Timer::fireDue();
            MainQueue::drain();
        }
        return done();
    }

    /// Stores are kept open by file name; a test starts over an empty one.
    static void forgetStores()
    {
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
    }

    bool logMentions(const std::string& text) const
    {
        return std::any_of(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    ServiceTestServer server;
    std::shared_ptr<Authentication> login;
    std::vector<std::string> lines;

private:
    std::filesystem::path _folder;
};

} // namespace quor::core::test
