#include "native/signon/ServerWebSession.h"

#include "engine/io/HttpClient.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Random.h"
#include "engine/serial/Json.h"
#include "native/webview/WebLocation.h"
#include "native/webview/WebView.h"

#include <nlohmann/json.hpp>

namespace quor::native {

namespace {
constexpr int StateDigits = 16;
constexpr std::uint32_t DigitBase = 10;

std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const auto& text : texts)
        out += (out.empty() ? "" : ",") + text;
    return out;
}

FacebookWebFailure failureOf(const io::HttpResponse& reply)
{
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()
        && body["error"].value("message", nlohmann::json()).is_string())
        return {body["error"]["message"].get<std::string>(), reply.body};
    return {std::nullopt, "the network answered " + std::to_string(reply.status)};
}

void closeView(const std::shared_ptr<WebView>& webView)
{
    if (webView)
        webView->dispose();
}
} // namespace

ServerWebSession::ServerWebSession(std::string serverUrl) : _serverUrl(std::move(serverUrl))
{
}

void ServerWebSession::onDispose()
{
    for (const auto& call : std::exchange(_calls, {}))
        call->dispose();
    _loginAnswer = nullptr;
}

void ServerWebSession::init(const std::string& appId, const std::optional<std::string>& accessToken,
    const std::optional<std::string>&, Answer answer)
{
    _appId = appId;
    if (!accessToken || accessToken->empty()) {
        MainQueue::later([answer] { answer(std::nullopt, FacebookWebFailure{std::nullopt, "no token"}); });
        return;
    }
    io::HttpRequest request;
    request.url = _serverUrl + "/graph/me?access_token=" + WebLocation::encode(*accessToken);
    request.maxReplyBytes = MaxReplyBytes;
    std::erase_if(_calls, [](const auto& call) { return call->finished() || call->isDisposed(); });
    _calls.push_back(
        io::HttpClient::send(std::move(request), bind([answer, token = *accessToken](const io::HttpResponse& reply) {
            const auto body = nlohmann::json::parse(reply.body, nullptr, false);
            if (!reply.succeeded() || !body.is_object() || !body.value("id", nlohmann::json()).is_string()) {
                answer(std::nullopt, failureOf(reply));
                return;
            }
            FacebookWebSessionInfo session{token, body.value("updated_time", ""), body["id"].get<std::string>(), {}};
            session.user = serial::Json::parse(reply.body);
            answer(session, std::nullopt);
        }),
            bind([answer](const io::HttpError& error) {
                answer(std::nullopt, FacebookWebFailure{std::nullopt, error.description});
            })));
}

void ServerWebSession::login(const std::shared_ptr<OverlayItem>&, const std::vector<std::string>& permissions,
    const std::shared_ptr<WebView>& webView, const std::string& displayMode, Answer answer)
{
    if (!webView) {
        MainQueue::later([answer] { answer(std::nullopt, FacebookWebFailure{std::nullopt, "no web view"}); });
        return;
    }
    _loginAnswer = std::move(answer);
    _state.clear();
    for (int digit = 0; digit < StateDigits; ++digit)
        _state += static_cast<char>('0' + Random::below(DigitBase));
    const std::weak_ptr<WebView> weakView = webView;
    webView->onLocationChanging.add(*this, bind([this, weakView](const std::string& location) {
        if (auto view = weakView.lock())
            onLoginLocation(view, location);
    }));
    webView->loadUrl(_serverUrl + "/dialog/oauth?"
        + WebLocation::formEncode({{"client_id", _appId}, {"redirect_uri", successUrl()},
            {"scope", joined(permissions)}, {"display", displayMode}, {"state", _state}}));
}

void ServerWebSession::onLoginLocation(const std::shared_ptr<WebView>& webView, const std::string& location)
{
    if (!location.starts_with(successUrl()))
        return;
    webView->stop();
    const WebLocation back(location);
    if (back.parameter("state") != _state) {
        finishLogin(webView, std::nullopt, FacebookWebFailure{std::nullopt, "an answer for another sign-in"});
        return;
    }
    if (const auto error = back.parameter("error")) {
        finishLogin(webView, std::nullopt, FacebookWebFailure{back.parameter("error_description"), *error});
        return;
    }
    const auto token = back.parameter("access_token");
    const auto expiresIn = back.parameter("expires_in").value_or("");
    init(_appId, token, std::nullopt,
        bind([this, webView, expiresIn](const std::optional<FacebookWebSessionInfo>& session,
                 const std::optional<FacebookWebFailure>& failure) {
            auto started = session;
            if (started)
                started->expiry = expiresIn;
            finishLogin(webView, started, failure);
        }));
}

void ServerWebSession::finishLogin(const std::shared_ptr<WebView>& webView,
    const std::optional<FacebookWebSessionInfo>& session, const std::optional<FacebookWebFailure>& failure)
{
    closeView(webView);
    if (auto answer = std::exchange(_loginAnswer, nullptr))
        answer(session, failure);
}

void ServerWebSession::logout(const std::shared_ptr<WebView>& webView, const std::shared_ptr<OverlayItem>&,
    const std::string& webOrigin, std::function<void(bool)> answer)
{
    if (!webView) {
        MainQueue::later([answer] { answer(false); });
        return;
    }
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    const std::weak_ptr<WebView> weakView = webView;
    const auto finish = [once, weakView](bool done) {
        if (auto view = weakView.lock()) {
            view->stop();
            closeView(view);
        }
        if (auto waiting = std::exchange(*once, nullptr))
            waiting(done);
    };
    webView->onLocationChanging.add(*this, bind([finish, webOrigin](const std::string& location) {
        if (!webOrigin.empty() && location.starts_with(webOrigin))
            finish(true);
    }));
    webView->onLoadComplete.add(*this, bind([finish] { finish(true); }));
    webView->onError.add(*this, bind([finish](const WebViewError&) { finish(false); }));
    webView->loadUrl(_serverUrl + "/dialog/logout?" + WebLocation::formEncode({{"next", webOrigin}}));
}

} // namespace quor::native
