#pragma once

namespace quor::core {

/// The login-network codes, as they stand in the session, in every user id and on the wire.
class SocialNetwork {
public:
    static constexpr const char* FACEBOOK = "FB";
    /// Only the Google sign-in panel produces it.
    static constexpr const char* GOOGLE = "GG";
    /// Reserved; nothing produces it.
    static constexpr const char* GREE = "GR";
    /// No network selected.
    static constexpr const char* NONE = "NONE";
};

} // namespace quor::core
