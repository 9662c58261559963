#pragma once

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>

namespace quor::bench {

/// One player's connection to a local game server, calling it as the game does: the login keys
/// first in the query, a PUT sent as a POST with the override header, text bodies, a connection
/// kept alive. It counts the calls it makes and those that fail: no reply, or a status other
/// than 200. Used by one thread at a time.
class GameClient {
public:
    explicit GameClient(int port);

    /// Signs in, making the account when the name is new; false when that fails.
    bool signIn(const std::string& name, const std::string& passphrase);
    const std::string& userId() const { return _userId; }

    /// The reply body on a 200, else nothing.
    std::optional<std::string> get(const std::string& path, const std::string& query = "");
    std::optional<std::string> post(const std::string& path, const std::string& body, const std::string& query = "");
    std::optional<std::string> put(const std::string& path, const std::string& query = "");

    int made() const { return _made; }
    int failed() const { return _failed; }
    /// The slowest call so far, from sending to the whole reply, sign-in included.
    double longestMs() const { return _longestMs; }

private:
    std::string withLogin(const std::string& path, const std::string& query) const;
    std::optional<std::string> answer(const httplib::Result& result, std::chrono::steady_clock::time_point start);

    httplib::Client _http;
    std::string _userId;
    std::string _token;
    int _made = 0;
    int _failed = 0;
    double _longestMs = 0;
};

} // namespace quor::bench
