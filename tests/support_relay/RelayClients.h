#pragma once

#include "engine/io/HttpClient.h"
#include "engine/io/IoTestSupport.h"

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quor::testing {

/// The two clients a test drives through the relay: a plain cpp-httplib one, and the game's own.
enum class RelayClient { Plain, Game };

inline std::ostream& operator<<(std::ostream& out, RelayClient client)
{
    return out << (client == RelayClient::Plain ? "Plain" : "Game");
}

/// What a client made of one request: the reply, or nothing when it got none.
struct RelayReply {
    int status = 0;
    std::string body;
};

/// A request under way. Its completions arrive on the thread that pumps the game's client, or
/// on a thread of its own for the plain one; ended() may be read from anywhere.
class RelayFlight {
public:
    bool ended() const { return _ended; }
    std::optional<RelayReply> reply() const
    {
        std::lock_guard guard(_lock);
        return _reply;
    }

    void finish(std::optional<RelayReply> reply)
    {
        {
            std::lock_guard guard(_lock);
            _reply = std::move(reply);
        }
        _ended = true;
    }

    /// Why the game's client got no reply.
    std::string error;

private:
    mutable std::mutex _lock;
    std::optional<RelayReply> _reply;
    std::atomic<bool> _ended = false;
};

/// Starts requests through one relay with either client, and joins the plain client's threads.
class RelayClients {
public:
    static constexpr auto kPatience = std::chrono::seconds(20);

    explicit RelayClients(int port) : _port(port) { }
    RelayClients(const RelayClients&) = delete;
    RelayClients& operator=(const RelayClients&) = delete;
    ~RelayClients()
    {
        for (auto& thread : _threads) {
            thread.join();
        }
    }

    std::shared_ptr<RelayFlight> start(
        RelayClient client, const std::string& method, const std::string& path, const std::string& body = {})
    {
        auto flight = std::make_shared<RelayFlight>();
        if (client == RelayClient::Game) {
            startGame(flight, method, path, body);
        } else {
            _threads.emplace_back(
                [flight, port = _port, method, path, body] { flight->finish(sendPlain(port, method, path, body)); });
        }
        return flight;
    }

    /// Runs the game's client until every flight ended; whether they did.
    static bool await(const std::vector<std::shared_ptr<RelayFlight>>& flights)
    {
        return io::test::runUntil(
            [&] { return std::all_of(flights.begin(), flights.end(), [](const auto& f) { return f->ended(); }); },
            kPatience);
    }

    std::optional<RelayReply> send(
        RelayClient client, const std::string& method, const std::string& path, const std::string& body = {})
    {
        auto flight = start(client, method, path, body);
        EXPECT_TRUE(await({flight}));
        return flight->reply();
    }

private:
    void startGame(const std::shared_ptr<RelayFlight>& flight, const std::string& method, const std::string& path,
        const std::string& body)
    {
        io::HttpRequest request;
        request.method = method;
        request.url = "http://127.0.0.1:" + std::to_string(_port) + path;
        if (method != "GET") {
            request.body = body;
        }
        io::HttpClient::send(
            std::move(request),
            [flight](const io::HttpResponse& response) {
                flight->finish(RelayReply{response.status, response.body});
            },
            [flight](const io::HttpError& error) {
                flight->error = error.description;
                flight->finish(std::nullopt);
            });
    }

    static std::optional<RelayReply> sendPlain(
        int port, const std::string& method, const std::string& path, const std::string& body)
    {
        httplib::Client client("127.0.0.1", port);
        const auto result = method == "GET" ? client.Get(path) : client.Post(path, body, "text/plain");
        if (!result) {
            return std::nullopt;
        }
        return RelayReply{result->status, result->body};
    }

    int _port;
    std::vector<std::thread> _threads;
};

} // namespace quor::testing
