#include "native/socialweb/SocialWebApi.h"

#include "engine/io/HttpClient.h"
#include "native/socialweb/WebForm.h"
#include "native/socialweb/WebReply.h"

namespace quor::native {

namespace {

constexpr const char* formType = "application/x-www-form-urlencoded";
constexpr const char* noDialog = "No dialog can be shown here";

void deliver(const WebReply& reply, const ISocialWebApi::Reply& callback)
{
    if (callback) {
        callback(reply.result, reply.failure);
    }
}

std::optional<std::string> tokenParam(const WebParams& params)
{
    for (const auto& [name, value] : params) {
        if (name == ISocialWebApi::ACCESS_TOKEN) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

SocialWebApi::SocialWebApi(std::string serverUrl) : _graphUrl(std::move(serverUrl) + GRAPH_PREFIX)
{
}

void SocialWebApi::setSession(std::optional<std::string> accessToken)
{
    _accessToken = std::move(accessToken);
}

void SocialWebApi::api(const std::string& path, const WebParams& params, const std::string& method, Reply reply)
{
    if (path.empty() || path.front() != '/') {
        deliver(WebReply::refused("A graph path begins with /"), reply);
        return;
    }
    send(method, path, params, std::move(reply));
}

void SocialWebApi::fql(const std::string& query, Reply reply)
{
    send("GET", QUERY_PATH, {{"q", query}}, std::move(reply));
}

void SocialWebApi::deleteObject(const std::string& objectId, Reply reply)
{
    if (objectId.empty()) {
        deliver(WebReply::refused("No object to delete"), reply);
        return;
    }
    send("DELETE", "/" + WebForm::component(objectId), {}, std::move(reply));
}

void SocialWebApi::ui(const std::string& method, const WebParams& params, Reply reply)
{
    if (!_presenter) {
        deliver(WebReply::refused(noDialog), reply);
        return;
    }
    _presenter(method, params, std::move(reply));
}

void SocialWebApi::send(const std::string& method, const std::string& path, const WebParams& params, Reply reply)
{
    io::HttpRequest request;
    request.method = method;
    request.maxReplyBytes = MAX_REPLY_BYTES;
    const auto form = WebForm::encode(params, ACCESS_TOKEN);
    request.url = _graphUrl + path;
    if (method == "POST") {
        request.body = form;
        request.contentType = formType;
    } else if (!form.empty()) {
        request.url += "?" + form;
    }
    if (const auto token = tokenParam(params).value_or(_accessToken.value_or("")); !token.empty()) {
        request.headers.emplace_back("Authorization", "Bearer " + token);
    }
    auto shared = std::make_shared<Reply>(std::move(reply));
    io::HttpClient::send(
        std::move(request),
        [shared](
            const io::HttpResponse& response) { deliver(WebReply::fromHttp(response.status, response.body), *shared); },
        [shared](
            const io::HttpError& error) { deliver(WebReply::fromTransport(error.code, error.description), *shared); });
}

} // namespace quor::native
