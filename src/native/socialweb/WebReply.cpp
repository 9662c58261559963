#include "native/socialweb/WebReply.h"

#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

namespace quor::native {

namespace {

constexpr int maxReplyDepth = 64;
constexpr std::size_t maxQuotedBody = 200;

serial::Value failureOf(const std::string& message, int code)
{
    auto failure = serial::Value::object();
    failure.asObject().set("message", message);
    failure.asObject().set("code", code);
    return failure;
}

std::optional<serial::Value> parsed(const std::string& body)
{
    try {
        serial::JsonLimits limits;
        limits.maxDepth = maxReplyDepth;
        return serial::Json::parse(body, limits);
    } catch (const serial::ParseError&) {
        return std::nullopt;
    }
}

} // namespace

WebReply WebReply::fromHttp(int status, const std::string& body)
{
    const auto value = body.empty() ? std::optional<serial::Value>(true) : parsed(body);
    if (status < OK_FIRST || status > OK_LAST) {
        if (value && value->get("error").isObject()) {
            return {nullptr, value->get("error")};
        }
        return {nullptr, failureOf(body.substr(0, maxQuotedBody), status)};
    }
    if (!value) {
        return {nullptr, failureOf("The reply is not JSON", status)};
    }
    if (value->get("error").isObject()) {
        return {nullptr, value->get("error")};
    }
    if (value->get("data").isArray()) {
        return {value->get("data"), nullptr};
    }
    if (value->isNullish()) {
        return {true, nullptr};
    }
    return {*value, nullptr};
}

WebReply WebReply::fromTransport(int code, const std::string& description)
{
    return {nullptr, failureOf(description, code)};
}

WebReply WebReply::refused(const std::string& message)
{
    return {nullptr, failureOf(message, 0)};
}

} // namespace quor::native
