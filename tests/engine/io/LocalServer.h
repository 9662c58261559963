#pragma once

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quor::io::test {

/// An HTTP(S) server on a free loopback port, serving from its own thread while it lives.
/// It records the raw target of the last request, before any decoding.
class LocalServer {
public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server) : _server(std::move(server))
    {
        // Closing after each reply lets stop() return at once instead of waiting out kept-alive sockets.
        _server->set_keep_alive_max_count(1);
        _server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard guard(_lock);
            _lastTarget = request.target;
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer()
    {
        _server->stop();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    httplib::Server& routes() { return *_server; }

    void start()
    {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) {
            std::this_thread::yield();
        }
    }

    std::string url(const std::string& scheme, const std::string& path) const
    {
        return scheme + "://localhost:" + std::to_string(_port) + path;
    }

    std::string lastTarget()
    {
        std::lock_guard guard(_lock);
        return _lastTarget;
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _lock;
    std::string _lastTarget;
};

} // namespace quor::io::test
