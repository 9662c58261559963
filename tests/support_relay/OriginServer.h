/*
 * Answers HTTP requests on loopback and lists them for tests to read, with one mutex guarding the
 * list between the handler and the test. A request is listed before its reply is built, so a
 * client that holds a reply will find its request in the list. A condition variable wakes tests
 * that wait for a number of requests.
 */
#pragma once

#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quor::testing {

/// The server behind the relay, on a free loopback port: every route echoes what it was sent,
/// and /chunked answers in chunks. It records each request it handled, in order.
class OriginServer {
public:
    struct Seen {
        std::string method;
        std::string target;
        std::string body;
    };

    static constexpr std::string_view kChunks[] = {"alpha-", "beta-", "gamma"};

    OriginServer()
        : _http([this](const httplib::Request& request, httplib::Response& response) {
              record(request);
              if (request.target == "/chunked") {
                  replyInChunks(response);
                  return;
              }
              response.set_content(echo(request.method, request.target, request.body), "text/plain");
          })
    {
    }
    OriginServer(const OriginServer&) = delete;
    OriginServer& operator=(const OriginServer&) = delete;

    static std::string echo(const std::string& method, const std::string& target, const std::string& body)
    {
        return "echo:" + method + " " + target + " " + body;
    }

    int port() const { return _http.port(); }

    // Returns a copy made under the lock, so a caller can walk it while further requests come in.
    std::vector<Seen> seen() const
    {
        std::lock_guard guard(_lock);
        return _seen;
    }

    std::vector<std::string> targets() const
    {
        std::vector<std::string> targets;
        // Leaves the locking to seen(), since the mutex is not recursive and must not be held here
        // already.
        for (const auto& request : seen()) {
            targets.push_back(request.target);
        }
        return targets;
    }

    // Returns at once when enough requests are already listed, and false when the time runs out
    // first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds most = std::chrono::seconds(10)) const
    {
        std::unique_lock guard(_lock);
        return _changed.wait_for(guard, most, [&] { return _seen.size() >= count; });
    }

private:
    void record(const httplib::Request& request)
    {
        std::lock_guard guard(_lock);
        _seen.push_back({request.method, request.target, request.body});
        _changed.notify_all();
    }

    static void replyInChunks(httplib::Response& response)
    {
        // The library calls this again with the bytes sent so far as the offset, and the walk
        // finds the chunk that starts there: 0 sends "alpha-", 6 "beta-", 11 "gamma", and 16
        // matches none, which ends the reply.
        response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            std::size_t sent = 0;
            for (const auto chunk : kChunks) {
                if (offset == sent) {
                    sink.write(chunk.data(), chunk.size());
                    return true;
                }
                sent += chunk.size();
            }
            sink.done();
            return true;
        });
    }

    mutable std::mutex _lock;
    mutable std::condition_variable _changed;
    std::vector<Seen> _seen;
    // Last: it answers through the members above from the moment it is made.
    LoopbackHttpServer _http;
};

} // namespace quor::testing
