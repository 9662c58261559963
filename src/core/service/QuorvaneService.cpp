#include "core/service/QuorvaneService.h"

#include "core/logging/Log.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneReply.h"
#include "core/service/TokenMask.h"
#include "core/service/UrlValue.h"
#include "core/utils/DelayedCall.h"
#include "engine/io/HttpClient.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <stdexcept>

namespace quor::core {

namespace {

constexpr const char* noNetwork = "NONE";
constexpr const char* tokenKey = "access_token=";
constexpr const char* networkKey = "login_network=";
constexpr const char* overrideHeader = "X-HTTP-Method-Override";
constexpr const char* putMethod = "PUT";
constexpr const char* overrideHeaderLine = "X-HTTP-Method-Override: PUT";
constexpr const char* postMethod = "POST";
/// A POST that stands for a PUT carries a body, since some proxies refuse a bodiless POST.
constexpr const char* putPlaceholderBody = "{}";
constexpr const char* bodyType = "text/plain;charset=UTF-8";

std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result += i == 0 ? "" : separator;
        result += items[i];
    }
    return result;
}

/// A delayed call spreads a list into its elements, so a one-argument completion receives the
/// first of them, or nothing from an empty list.
serial::Value asDelayedArgument(const serial::Value& value)
{
    if (!value.isArray()) {
        return value;
    }
    return value.asArray().empty() ? serial::Value() : value.asArray().front();
}

/// A canned reply as its completion receives it. One that is not JSON arrives as the text it is.
serial::Value parsedOnDevice(const std::string& canned)
{
    try {
        return asDelayedArgument(QuorvaneReply::parse(serial::Value(canned)));
    } catch (const serial::ParseError&) {
        return serial::Value(canned);
    }
}

/// JSON text, or a body that is text already (a store receipt).
std::string bodyText(const serial::Value& data, bool stringify)
{
    if (stringify) {
        return serial::Json::write(data);
    }
    return data.isString() ? data.asString() : data.toText();
}

} // namespace

QuorvaneService::QuorvaneService(std::string gameId, std::string serviceUrl,
    std::shared_ptr<Authentication> authentication, int verbose, bool offlineMode)
    : serviceUrl(std::move(serviceUrl)),
      gameId("/" + std::move(gameId)),
      authentication(std::move(authentication)),
      verbose(verbose),
      offlineMode(offlineMode)
{
}

void QuorvaneService::onCreate()
{
    if (!authentication) {
        authentication = std::make_shared<Authentication>(gameId.substr(1));
    }
}

void QuorvaneService::onDispose()
{
    if (auto answer = _deviceAnswer.lock()) {
        answer->dispose();
    }
    if (auto call = _call.lock()) {
        call->dispose();
    }
    if (_counted) {
        _counted = false;
        sFinishUpdate();
    }
}

Signal<>& QuorvaneService::onStartUpadate()
{
    static Signal<> signal;
    return signal;
}

Signal<>& QuorvaneService::onFinishUpadate()
{
    static Signal<> signal;
    return signal;
}

serial::Value QuorvaneService::parseResponse(const serial::Value& response)
{
    return QuorvaneReply::parse(response);
}

bool QuorvaneService::isLoggedIn() const
{
    return authentication && authentication->isLoggedIn();
}

void QuorvaneService::sendURLRequest(const std::string& path, const std::string& requestMethod,
    const serial::Value& data, ReplyFn complete, ReplyFn error, SendOptions options)
{
    url = path;
    if (offlineMode) {
        if (options.offlineResponse) {
            answerOnDevice(std::move(complete), parsedOnDevice(*options.offlineResponse));
        } else {
            answerOnDevice(std::move(error), serial::Value());
        }
        return;
    }
    if (options.sendAccessToken && !isLoggedIn()) {
        const auto answer = options.offlineResponse ? parsedOnDevice(*options.offlineResponse) : serial::Value("");
        answerOnDevice(std::move(complete), answer);
        return;
    }
    onComplete = std::move(complete);
    onError = std::move(error);
    auto request = formRequest(path, requestMethod, data, options);
    if (!request) {
        answerOnDevice(onError, serial::Value());
        return;
    }
    start(std::move(*request), options.replyIsJson);
}

std::optional<io::HttpRequest> QuorvaneService::formRequest(
    const std::string& path, const std::string& requestMethod, const serial::Value& data, const SendOptions& options)
{
    io::HttpRequest request;
    request.url = getFullUrl(path, options.queryParams, options.sendAccessToken);
    if (sendsTokenInThePlain(request.url, options.sendAccessToken)) {
        Log::warn("QuorvaneService::sendURLRequest refused to send the access token over plain HTTP to ",
            masked(request.url));
        return std::nullopt;
    }
    request.method = requestMethod;
    request.contentType = bodyType;
    if (requestMethod == putMethod) {
        request.method = postMethod;
        request.headers.emplace_back(overrideHeader, putMethod);
        request.body = putPlaceholderBody;
    }
    if (!data.isNullish()) {
        try {
            request.body = bodyText(data, options.stringifyData);
        } catch (const serial::EncodeError& failure) {
            Log::warn("QuorvaneService::sendURLRequest [", path, "] + the body cannot be written: ", failure.what());
            return std::nullopt;
        }
    }
    if (!options.skipPrint) {
        const std::string headers = requestMethod == putMethod ? overrideHeaderLine : "";
        const bool jsonBody = options.stringifyData && !data.isNullish();
        logRequest(requestMethod, headers, request.url, jsonBody ? request.body : std::nullopt);
    }
    return request;
}

void QuorvaneService::start(io::HttpRequest request, bool replyIsJson)
{
    sStartUpdate();
    _counted = true;
    auto self = this->self<QuorvaneService>();
    _call = io::HttpClient::send(
        std::move(request),
        [self, replyIsJson](const io::HttpResponse& response) { self->onRequestComplete(response, replyIsJson); },
        [self](const io::HttpError& failure) {
            if (failure.kind == io::HttpErrorKind::Security) {
                self->onSecurityError(failure);
            } else {
                self->onRequestIOError(failure.code, failure.description, "");
            }
        });
}

std::string QuorvaneService::getFullUrl(
    const std::string& path, const std::vector<std::string>& queryParams, bool sendAccessToken) const
{
    auto full = serviceUrl + path;
    std::vector<std::string> query;
    const auto network = authentication ? authentication->loginNetwork() : std::nullopt;
    if (sendAccessToken && network && *network != noNetwork) {
        query.push_back(networkKey + UrlValue::encode(*network));
        const auto token = authentication->accessToken();
        if (token && !token->empty()) {
            query.push_back(tokenKey + UrlValue::encode(*token));
        }
    }
    query.insert(query.end(), queryParams.begin(), queryParams.end());
    if (!query.empty()) {
        full += "?" + joined(query, "&");
    }
    return full;
}

bool QuorvaneService::sendsTokenInThePlain(const std::string& fullUrl, bool sendAccessToken) const
{
    if (!sendAccessToken || !authentication) {
        return false;
    }
    const auto token = authentication->accessToken();
    return token && !token->empty() && UrlValue::isPlainToAnotherHost(fullUrl);
}

void QuorvaneService::answerOnDevice(ReplyFn fn, serial::Value value)
{
    auto self = this->self<QuorvaneService>();
    _deviceAnswer = DelayedCall::call(DEVICE_ANSWER_DELAY_SECONDS, [self, fn = std::move(fn), value]() {
        if (!self->isDisposed() && fn) {
            fn(value);
        }
    });
}

void QuorvaneService::logRequest(const std::string& method, const std::string& headers, const std::string& fullUrl,
    const std::optional<std::string>& jsonBody) const
{
    if (verbose < QuorvaneServiceVerbosity::SERVICE_CALLS) {
        return;
    }
    Log::info("QuorvaneService::sendURLRequest [", method, "] headers: [", headers, "] url: ", masked(fullUrl));
    if (jsonBody) {
        Log::info("QuorvaneService::sendURLRequest [", method, "] data: ", masked(*jsonBody));
    }
}

void QuorvaneService::onRequestComplete(const io::HttpResponse& response, bool replyIsJson)
{
    if (!response.succeeded()) {
        onRequestIOError(response.status, "HTTP status " + std::to_string(response.status), response.body);
        return;
    }
    if (verbose >= QuorvaneServiceVerbosity::RESPONSES) {
        Log::info("QuorvaneService::onRequestComplete [", url, "] ", masked(response.body));
    }
    if (QuorvaneReply::isPage(response.body)) {
        Log::warn("QuorvaneService::onRequestComplete + recieved html instead of a response from server, you might "
                  "be in an airport or a coffee shop");
        deliver(onError, serial::Value(response.body));
        return;
    }
    serial::Value parsed;
    try {
        parsed = parseResponse(serial::Value(response.body));
    } catch (const serial::ParseError& failure) {
        Log::warn("QuorvaneService::onRequestComplete [", url, "] + unreadable reply: ", failure.what());
        deliver(onError, serial::Value(response.body));
        return;
    }
    if (replyIsJson && parsed.isString()) {
        Log::warn("QuorvaneService::onRequestComplete [", url, "] + a text where a record was expected");
        deliver(onError, serial::Value(response.body));
        return;
    }
    deliver(onComplete, parsed);
}

void QuorvaneService::onRequestIOError(int code, const std::string& description, const std::string& body)
{
    Log::warn("QuorvaneService::onRequestComplete + error reaching service text:", masked(description),
        " errorId: ", std::to_string(code), " response: ", masked(body));
    if (body.find(BAD_FACEBOOK_TOKEN_CODE) != std::string::npos) {
        deliver(onError, serial::Value(BAD_FACEBOOK_TOKEN_CODE));
        return;
    }
    deliver(onError, serial::Value(code));
}

void QuorvaneService::onSecurityError(const io::HttpError& failure)
{
    deliver(onError, serial::Value(failure.code));
}

void QuorvaneService::deliver(const ReplyFn& fn, const serial::Value& value)
{
    // The count goes down after the callback, even when it throws, so that the busy state
    // never sticks.
    try {
        if (fn && !isDisposed()) {
            fn(value);
        }
    } catch (...) {
        if (std::exchange(_counted, false)) {
            sFinishUpdate();
        }
        throw;
    }
    if (std::exchange(_counted, false)) {
        sFinishUpdate();
    }
}

std::string QuorvaneService::masked(std::string text) const
{
    return TokenMask::apply(std::move(text), authentication ? authentication->accessToken() : std::nullopt);
}

void QuorvaneService::sStartUpdate()
{
    if (_sUpdateSemaphore == 0) {
        onStartUpadate().dispatch();
    }
    ++_sUpdateSemaphore;
}

void QuorvaneService::sFinishUpdate()
{
    --_sUpdateSemaphore;
    if (_sUpdateSemaphore < 0) {
        _sUpdateSemaphore = 0;
        throw std::logic_error("bad semaphore count");
    }
    if (_sUpdateSemaphore == 0) {
        onFinishUpadate().dispatch();
    }
}

} // namespace quor::core
