/*
 * Asks for the operating system on each call and caches nothing; on Android the interface scale is
 * never read.
 */
#include "common/assets/defs/DeviceScale.h"

#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"

namespace quor::common {

double DeviceScale::get()
{
    if (core::DeviceUtil::os() == core::DeviceUtil::ANDROID) {
        return DOUBLE;
    }
    return core::AppUtil::scale();
}

} // namespace quor::common
