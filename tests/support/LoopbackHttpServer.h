#pragma once

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace quor::testing {

/// A cpp-httplib server on a free loopback port, listening in a thread of its own, that hands
/// every GET, POST and PUT to one handler. It stops and joins its thread when it goes, so declare
/// it after everything its handler uses.
class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// With oneRequestPerConnection, stopping need not wait out idle kept-alive sockets.
    explicit LoopbackHttpServer(Handler handler, bool oneRequestPerConnection = false)
    {
        if (oneRequestPerConnection) {
            _server.set_keep_alive_max_count(1);
        }
        _server.set_tcp_nodelay(true);
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _server.Put(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer()
    {
        _server.stop();
        _thread.join();
    }

    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

} // namespace quor::testing
