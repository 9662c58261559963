/*
 * Sends one player's calls to the server on loopback and keeps the tally of them. The calls note
 * the time, send the request and pass the result to answer(), which counts it, times it and
 * reduces it to a body or nothing. signIn() has to succeed first, since it stores the token that
 * get(), post() and put() carry in their query.
 */
#include "GameClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quor::bench {
namespace {
constexpr int Ok = 200;
constexpr auto Timeout = std::chrono::seconds(10);
constexpr const char* BodyType = "text/plain;charset=UTF-8";
constexpr const char* Loopback = "127.0.0.1";
// What the game sends with a PUT, since some proxies refuse a bodiless POST.
constexpr const char* PutBody = "{}";
} // namespace

GameClient::GameClient(int port) : _http(Loopback, port)
{
    _http.set_keep_alive(true);
    _http.set_tcp_nodelay(true);
    _http.set_connection_timeout(Timeout);
    _http.set_read_timeout(Timeout);
    _http.set_write_timeout(Timeout);
}

bool GameClient::signIn(const std::string& name, const std::string& passphrase)
{
    const nlohmann::json request{{"name", name}, {"passphrase", passphrase}};
    const auto start = std::chrono::steady_clock::now();
    const auto body = answer(_http.Post("/accounts/sign-in", request.dump(), BodyType), start);
    if (!body)
        return false;
    // With exceptions off, bad text parses to a discarded value, which is not an object and so is
    // refused below.
    const auto reply = nlohmann::json::parse(*body, nullptr, false);
    if (!reply.is_object() || !reply.value("id", nlohmann::json()).is_string()
        || !reply.value("accessToken", nlohmann::json()).is_string()) {
        // answer() saw a 200 and counted no failure, so a reply without usable strings is counted
        // here.
        ++_failed;
        return false;
    }
    _userId = "FB_" + reply["id"].get<std::string>();
    _token = reply["accessToken"].get<std::string>();
    return true;
}

std::optional<std::string> GameClient::get(const std::string& path, const std::string& query)
{
    const auto start = std::chrono::steady_clock::now();
    return answer(_http.Get(withLogin(path, query)), start);
}

std::optional<std::string> GameClient::post(const std::string& path, const std::string& body, const std::string& query)
{
    const auto start = std::chrono::steady_clock::now();
    return answer(_http.Post(withLogin(path, query), body, BodyType), start);
}

std::optional<std::string> GameClient::put(const std::string& path, const std::string& query)
{
    const auto start = std::chrono::steady_clock::now();
    return answer(_http.Post(withLogin(path, query), {{"X-HTTP-Method-Override", "PUT"}}, PutBody, BodyType), start);
}

// The query is appended as given, so callers encode it: "/a" with "b=1" ends in "&b=1", and an
// empty query adds no "&".
std::string GameClient::withLogin(const std::string& path, const std::string& query) const
{
    return path + "?login_network=FB&access_token=" + _token + (query.empty() ? "" : "&" + query);
}

std::optional<std::string> GameClient::answer(
    const httplib::Result& result, std::chrono::steady_clock::time_point start)
{
    ++_made;
    _longestMs = std::max(
        _longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // A missing reply has no status to read, so it is tested first.
    if (!result || result->status != Ok) {
        ++_failed;
        return std::nullopt;
    }
    return result->body;
}

} // namespace quor::bench
