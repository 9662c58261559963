#pragma once

#include "native/signon/SignOnExtension.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quor::io {
struct HttpResponse;
}

namespace quor::native {

/// How the device's sign-on reads the game server's replies.
struct SignOnReplies {
    /// The reason the server gave for a refusal, or its status.
    static std::string message(const io::HttpResponse& reply);
    /// The people of a list reply ({"data": [...]} or a bare list) or of one person's record;
    /// records without an id are skipped. Everyone has the game unless the record says not.
    static std::vector<SignOnFriend> people(const nlohmann::json& reply);
    /// The ids of a comma-separated list, each without the game's "FB_" prefix.
    static std::vector<std::string> ids(const std::optional<std::string>& text);
};

} // namespace quor::native
