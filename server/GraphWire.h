#pragma once

#include "server/Exchange.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The wire shapes of the social network's web API, shared by its person and app calls.
namespace quor::server::graph {

constexpr int CodeBadParameter = 100;
constexpr int CodeBadApplication = 101;
constexpr int CodeBadToken = 190;
constexpr int CodePermission = 200;
constexpr int CodeUnknownId = 803;

/// {"error":{"message","type","code"}} under the given status.
Reply failure(int status, int code, const std::string& message);
Reply json(const nlohmann::ordered_json& body);
/// {"data": items}.
Reply listOf(nlohmann::ordered_json items);
std::optional<std::int32_t> parseInt32(const std::string& text);

/// A call's parameters, those of the query and then those of a form body, and the token it brings
/// as "Authorization: Bearer" or, failing that, as its access_token parameter.
struct Params {
    std::optional<Reply> refused;
    std::vector<std::pair<std::string, std::string>> items;
    std::optional<std::string> token;

    static Params read(const Call& call);
    std::optional<std::string> value(std::string_view key) const;
};

} // namespace quor::server::graph
