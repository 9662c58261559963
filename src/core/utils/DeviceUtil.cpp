/*
 * Holds one process-wide record of the system, the store platform and the kind of build. start
 * fills it from the version text, the setters override single fields, and the screen size getters
 * choose between the two stage sizes by the mobile flag.
 */
#include "core/utils/DeviceUtil.h"

namespace quor::core {

namespace {
constexpr std::size_t systemIdLength = 3;

struct Device {
    std::string os = std::string(DeviceUtil::ANDROID);
    std::string platform = std::string(DeviceUtil::ANDROID);
    // Must match the default os, since only start works it out.
    bool mobile = true;
    bool desktopRuntime = false;
    bool debugger = false;
};

Device& device()
{
    static Device current;
    return current;
}
} // namespace

void DeviceUtil::start(std::string_view versionText, bool debugger)
{
    auto& current = device();
    // A text shorter than three characters is taken as it is; an empty one gives an empty id,
    // which is not mobile.
    current.os = std::string(versionText.substr(0, systemIdLength));
    current.platform = current.os;
    current.mobile = current.os == ANDROID || current.os == IOS || current.os == PLAYBOOK;
    current.debugger = debugger;
}

const std::string& DeviceUtil::os()
{
    return device().os;
}

const std::string& DeviceUtil::getPlatform()
{
    return device().platform;
}

void DeviceUtil::setAndForcePlatform(std::string id)
{
    // Changes getPlatform only: os and isMobile still follow the real system.
    device().platform = std::move(id);
}

bool DeviceUtil::isMobile()
{
    return device().mobile;
}

bool DeviceUtil::isDesktopRuntime()
{
    return device().desktopRuntime;
}

void DeviceUtil::setDesktopRuntime(bool desktop)
{
    device().desktopRuntime = desktop;
}

bool DeviceUtil::isWeb()
{
    return !isMobile() && !isDesktopRuntime();
}

bool DeviceUtil::isDebugger()
{
    return device().debugger;
}

int DeviceUtil::getScreenWidth(const StageSize& stage)
{
    return isMobile() ? stage.fullScreenWidth : stage.width;
}

int DeviceUtil::getScreenHeight(const StageSize& stage)
{
    return isMobile() ? stage.fullScreenHeight : stage.height;
}

} // namespace quor::core
