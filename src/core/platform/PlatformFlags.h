#pragma once

#include "core/platform/IPlatform.h"

#include <cstdint>

namespace quor::core {

/// The feature flags of a build as one mask; none are set unless a build's own flags set them.
class PlatformFlags : public IPlatformFlags {
public:
    /// The account settings may offer to sign out.
    static constexpr std::uint32_t ALLOW_LOGOUT = 1;

    PlatformFlags() = default;

    bool isSet(std::uint32_t testFlag) const override { return (_flags & testFlag) == testFlag; }

protected:
    explicit PlatformFlags(std::uint32_t flags) : _flags(flags) { }

private:
    std::uint32_t _flags = 0;
};

} // namespace quor::core
