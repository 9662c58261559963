/*
 * Builds the social web API's replies and reads a call's parameters. Params::read merges the query
 * and a form body into one list, then settles the token from that list and the authorization
 * header. When the body cannot be parsed, refused holds the answer and the rest is incomplete.
 */
#include "server/GraphWire.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace quor::server::graph {
namespace {
constexpr std::string_view BearerScheme = "Bearer ";
} // namespace

Reply failure(int status, int code, const std::string& message)
{
    const nlohmann::ordered_json body{{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}};
    return {status, body.dump()};
}

Reply json(const nlohmann::ordered_json& body)
{
    return Reply::json(body.dump());
}

Reply listOf(nlohmann::ordered_json items)
{
    return json(nlohmann::ordered_json{{"data", std::move(items)}});
}

std::optional<std::int32_t> parseInt32(const std::string& text)
{
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops early and 2147483648 is out of range, so both
    // give nothing.
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

Params Params::read(const Call& call)
{
    Params params;
    params.items = call.target.query();
    if (!call.body.empty()) {
        // A form body reads as a query does.
        const auto form = RequestTarget::parse("/?" + call.body);
        if (!form) {
            // Returning here leaves token unset, even when the authorization header carries one.
            params.refused = failure(status::BadRequest, CodeBadParameter, "a malformed form body");
            return params;
        }
        params.items.insert(params.items.end(), form->query().begin(), form->query().end());
    }
    params.token = params.value("access_token");
    if (call.authorization.starts_with(BearerScheme))
        params.token = call.authorization.substr(BearerScheme.size());
    return params;
}

// The first match wins, so a query value hides a form value of the same name.
std::optional<std::string> Params::value(std::string_view key) const
{
    for (const auto& [name, value] : items)
        if (name == key)
            return value;
    return std::nullopt;
}

} // namespace quor::server::graph
