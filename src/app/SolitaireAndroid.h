#pragma once

#include "app/ShellParts.h"
#include "app/services/ServiceRegisterSettings.h"

#include <memory>

namespace quor {
class OverlayItem;
}

namespace quor::core {
class IPlatform;
}

namespace quor::app {

class solitaire;

/// The Android entry: builds the application object on the phone's platform, with the Android
/// device-service register, and makes the native sign-on binding right after.
class SolitaireAndroid {
public:
    /// desktop is the desktop build's flag, which this entry leaves false unless asked.
    static std::shared_ptr<solitaire> make(std::shared_ptr<core::IPlatform> platform,
        std::shared_ptr<OverlayItem> overlay, ServiceRegisterSettings settings, ShellParts parts, bool desktop = false);
};

} // namespace quor::app
