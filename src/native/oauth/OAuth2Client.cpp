#include "native/oauth/OAuth2Client.h"

#include "engine/io/HttpClient.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Random.h"
#include "native/webview/WebLocation.h"
#include "native/webview/WebView.h"

#include <nlohmann/json.hpp>

namespace quor::native {

namespace {
constexpr const char* FormType = "application/x-www-form-urlencoded";
constexpr int StateDigits = 16;
constexpr int DigitBase = 10;

std::string text(const nlohmann::json& reply, const char* key)
{
    const auto found = reply.find(key);
    return found != reply.end() && found->is_string() ? found->get<std::string>() : std::string();
}

OAuth2TokenEvent failure(std::string code, std::string message)
{
    OAuth2TokenEvent event;
    event.errorCode = std::move(code);
    event.errorMessage = std::move(message);
    return event;
}

OAuth2TokenEvent tokensOf(const std::string& body)
{
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object())
        return failure("invalid_response", "the token endpoint did not answer with JSON");
    if (reply.contains("error"))
        return failure(text(reply, "error"), text(reply, "error_description"));
    OAuth2TokenEvent event;
    event.accessToken = text(reply, "access_token");
    event.refreshToken = text(reply, "refresh_token");
    event.tokenType = text(reply, "token_type");
    event.scope = text(reply, "scope");
    if (const auto expires = reply.find("expires_in"); expires != reply.end() && expires->is_number_integer())
        event.expiresIn = expires->get<long>();
    if (event.accessToken.empty())
        return failure("invalid_response", "the token endpoint gave no access token");
    return event;
}
} // namespace

OAuth2Client::OAuth2Client(std::string authorizationEndpoint, std::string tokenEndpoint)
    : _authorizationEndpoint(std::move(authorizationEndpoint)), _tokenEndpoint(std::move(tokenEndpoint))
{
}

void OAuth2Client::onDispose()
{
    _watching.disconnect();
    if (auto call = std::exchange(_call, nullptr))
        call->dispose();
    onAccessToken.removeAll();
    onRefresh.removeAll();
}

std::string OAuth2Client::authorizationUrl() const
{
    return _authorizationEndpoint + "?"
        + WebLocation::formEncode({{"response_type", "code"}, {"client_id", _grant.clientId},
            {"redirect_uri", _grant.redirectUri}, {"scope", _grant.scope}, {"state", _state}});
}

void OAuth2Client::getAccessToken()
{
    auto view = _grant.webView.lock();
    if (!view) {
        answer(failure("invalid_request", "there is no web view to sign in with"), false);
        return;
    }
    _state.clear();
    for (int digit = 0; digit < StateDigits; ++digit)
        _state += static_cast<char>('0' + Random::below(DigitBase));
    _watching.disconnect();
    _watching
        = view->onLocationChanging.add(*this, bind([this](const std::string& location) { onLocation(location); }));
    view->loadUrl(authorizationUrl());
}

void OAuth2Client::refreshAccessToken(const std::string& refreshToken)
{
    exchange(WebLocation::formEncode({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken},
                 {"client_id", _grant.clientId}, {"client_secret", _grant.clientSecret}}),
        true);
}

void OAuth2Client::onLocation(const std::string& location)
{
    if (_grant.redirectUri.empty() || !location.starts_with(_grant.redirectUri))
        return;
    if (auto view = _grant.webView.lock())
        view->stop();
    _watching.disconnect();
    const WebLocation back(location);
    if (back.parameter("state") != _state) {
        answer(failure("invalid_state", "the authorization answer is not for this request"), false);
        return;
    }
    if (const auto error = back.parameter("error")) {
        answer(failure(*error, back.parameter("error_description").value_or(*error)), false);
        return;
    }
    const auto code = back.parameter("code");
    if (!code || code->empty()) {
        answer(failure("invalid_response", "the authorization answer carries no code"), false);
        return;
    }
    exchange(
        WebLocation::formEncode({{"grant_type", "authorization_code"}, {"code", *code}, {"client_id", _grant.clientId},
            {"client_secret", _grant.clientSecret}, {"redirect_uri", _grant.redirectUri}}),
        false);
}

void OAuth2Client::exchange(const std::string& body, bool refresh)
{
    io::HttpRequest request;
    request.method = "POST";
    request.url = _tokenEndpoint;
    request.body = body;
    request.contentType = FormType;
    request.maxReplyBytes = MaxReplyBytes;
    if (auto call = std::exchange(_call, nullptr))
        call->dispose();
    _call = io::HttpClient::send(std::move(request), bind([this, refresh](const io::HttpResponse& reply) {
        _call = nullptr;
        auto event = tokensOf(reply.body);
        if (!reply.succeeded() && !event.failed())
            event = failure("http_" + std::to_string(reply.status), "the token endpoint refused the request");
        event.state = _state;
        answer(event, refresh);
    }),
        bind([this, refresh](const io::HttpError& error) {
            _call = nullptr;
            answer(failure("unreachable", error.description), refresh);
        }));
}

void OAuth2Client::answer(const OAuth2TokenEvent& event, bool refresh)
{
    // Never inside the call that asked, so that a caller may dispose the client from its handler.
    MainQueue::later(bind([this, event, refresh] { (refresh ? onRefresh : onAccessToken).dispatch(event); }));
}

} // namespace quor::native
