/*
 * Keeps one process-wide set of scaling values that turn a stage size and a design size into
 * ratios and logical sizes. init picks the pixel size, works everything out in a fresh Scaling and
 * stores it whole; the getters read that stored copy. The size getters pass through a check that
 * turns 0 into an exception, whereas the ratio getters simply give the default of 1 until init
 * succeeds.
 */
#include "core/utils/AppUtil.h"

#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace quor::core {

namespace {
struct Scaling {
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    bool debugger = false;
    int width = 0;
    int height = 0;
    int fullSizeWidth = 0;
    int fullSizeHeight = 0;
    int trueSizeWidth = 0;
    int trueSizeHeight = 0;
    bool initialized = false;
};

Scaling& scaling()
{
    static Scaling current;
    return current;
}

/// The fraction dropped; a quotient past the range of int stops at its end.
int cut(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped while still a double, because converting a double outside int's range is undefined
    // behaviour.
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}

bool positive(double value)
{
    // An infinite design size would give a ratio of 0, and the logical sizes are then divided by
    // that ratio.
    return std::isfinite(value) && value > 0;
}

int checked(int value, const char* error)
{
    // Zero stands for "not set", so a size that truncates to 0 after init, as with a design width
    // of 0.5, throws too.
    if (value == 0) {
        throw std::logic_error(error);
    }
    return value;
}

// Three of the four size getters share the width's text.
constexpr const char* widthError = "Init ApplicationUtil before calling fullSizeWidth";
constexpr const char* heightError = "Init ApplicationUtil before calling fullSizeHeight";
} // namespace

bool AppUtil::init(const StageSize& stage, double designWidth, double designHeight, bool verbose, bool onResize)
{
    const int width = onResize ? stage.width : DeviceUtil::getScreenWidth(stage);
    const int height = onResize ? stage.height : DeviceUtil::getScreenHeight(stage);
    if (width <= 0 || height <= 0 || !positive(designWidth) || !positive(designHeight)) {
        Log::warn("AppUtil::init cannot scale ", width, ",", height, " to ", designWidth, ",", designHeight);
        return false;
    }
    Scaling next;
    next.debugger = DeviceUtil::isDebugger();
    next.width = width;
    next.height = height;
    next.scaleX = width / designWidth;
    next.scaleY = height / designHeight;
    // 1280 by 960 on a 320 by 480 design gives ratios 4 and 2, so scale is 2 and the full size 640
    // by 480.
    next.scale = next.scaleX < next.scaleY ? next.scaleX : next.scaleY;
    next.fullSizeWidth = cut(width / next.scale);
    next.fullSizeHeight = cut(height / next.scale);
    // Each axis is divided by its own ratio, which leads back to the design size, apart from
    // rounding and the dropped fraction.
    next.trueSizeWidth = cut(width / next.scaleX);
    next.trueSizeHeight = cut(height / next.scaleY);
    next.initialized = true;
    scaling() = next;
    if (verbose) {
        Log::info("AppUtil::init orig: ", width, ",", height, " scale: ", next.scale, " new: ", next.fullSizeWidth, ",",
            next.fullSizeHeight);
    }
    return true;
}

double AppUtil::scale()
{
    return scaling().scale;
}

double AppUtil::scaleX()
{
    return scaling().scaleX;
}

double AppUtil::scaleY()
{
    return scaling().scaleY;
}

bool AppUtil::isDebugger()
{
    // The value copied at the last successful init; a later DeviceUtil::start does not show here
    // until init runs again.
    return scaling().debugger;
}

bool AppUtil::isInitialized()
{
    return scaling().initialized;
}

int AppUtil::fullSizeWidth()
{
    return checked(scaling().fullSizeWidth, widthError);
}

int AppUtil::fullSizeHeight()
{
    return checked(scaling().fullSizeHeight, heightError);
}

// Deliberately the width's text: of the four sizes only the full height has a text of its own.
int AppUtil::trueSizeWidth()
{
    return checked(scaling().trueSizeWidth, widthError);
}

int AppUtil::trueSizeHeight()
{
    return checked(scaling().trueSizeHeight, widthError);
}

void AppUtil::reset()
{
    scaling() = Scaling{};
}

} // namespace quor::core
