#pragma once

#include "core/platform/PlatformFlags.h"

namespace quor::core {

/// The flags of the phone build: a signed-in player may sign out.
class PlatformFlagsMobile final : public PlatformFlags {
public:
    PlatformFlagsMobile() : PlatformFlags(ALLOW_LOGOUT) { }
};

} // namespace quor::core
