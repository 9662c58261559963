#pragma once

#include "core/utils/StageSize.h"

namespace quor::core {

/// Maps the device screen onto the design size on which every layout is drawn (320 by 480).
/// scale multiplies design points into pixels; it is the smaller of the two axes' ratios, so the
/// logical full screen has the design width or height exactly and the other axis at least as
/// long: a 720 by 1280 screen gives scale 2.25 and a full size of 320 by 568.
///
/// The application calls init with the design size once the service register has run, and
/// again after every resize of the stage, then scales its root display by scale and sets the
/// touch scale to 1 / scale:
///     AppUtil::init({stage.width, stage.height, runtime.screenWidth(), runtime.screenHeight()},
///         320, 480, true, resized);
class AppUtil {
public:
    /// Takes the stage's present size when onResize, else the screen size that DeviceUtil gives.
    /// Every call replaces all values. A size or design size that is not positive (a minimised
    /// window) cannot be scaled: false, with a warning, and the earlier values stay.
    static bool init(
        const StageSize& stage, double designWidth, double designHeight, bool verbose = false, bool onResize = false);

    /// 1 before init.
    static double scale();
    static double scaleX();
    static double scaleY();
    static bool isDebugger();
    static bool isInitialized();

    /// Each throws std::logic_error while it is 0, as before init.
    static int fullSizeWidth();
    static int fullSizeHeight();
    static int trueSizeWidth();
    static int trueSizeHeight();

    /// Back to the state before the first init, as in a new process.
    static void reset();
};

} // namespace quor::core
