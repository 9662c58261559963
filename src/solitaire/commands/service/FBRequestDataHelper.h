#pragma once

#include <optional>
#include <string>

namespace quor::solitaire {

/// The data text of new-game requests: none, so that such requests carry no data.
class FBRequestDataHelper {
public:
    static constexpr std::optional<const char*> FB_REQUEST_NEWGAME = std::nullopt;

    static std::optional<std::string> GetNewGameRequestData() { return std::nullopt; }
};

} // namespace quor::solitaire
