#pragma once

#include "core/utils/StageSize.h"

#include <string>
#include <string_view>

namespace quor::core {

/// Which operating system and which kind of build the game runs on. The system is read from the
/// runtime's version text at start; until the application calls start() it reads as Android,
/// which is what the runtime reports by default.
class DeviceUtil {
public:
    static constexpr std::string_view ANDROID = "AND";
    static constexpr std::string_view IOS = "IOS";
    static constexpr std::string_view PLAYBOOK = "QNX";
    /// The Kindle store: never reported by a runtime, only forced.
    static constexpr std::string_view KINDLE = "KIN";

    /// Takes the system from the first three characters of the runtime's version text, and
    /// whether the runtime is a debugger build. Sets the platform id back to the system.
    static void start(std::string_view versionText, bool debugger = false);

    static const std::string& os();
    /// The store platform: the system, unless forced.
    static const std::string& getPlatform();
    static void setAndForcePlatform(std::string id);
    /// True on "AND", "IOS" and "QNX".
    static bool isMobile();
    static bool isDesktopRuntime();
    static void setDesktopRuntime(bool desktop);
    /// Neither mobile nor the desktop runtime.
    static bool isWeb();
    static bool isDebugger();

    /// On a mobile system the stage's full-screen size, otherwise its present size.
    static int getScreenWidth(const StageSize& stage);
    static int getScreenHeight(const StageSize& stage);
};

} // namespace quor::core
