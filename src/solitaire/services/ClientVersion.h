#pragma once

namespace quor::solitaire {

/// The version number of this client, compared with the version record's minimum and prompt
/// versions, shown on the login screen and reported to analytics.
struct ClientVersion {
    static constexpr double VERSION = 145;
};

} // namespace quor::solitaire
