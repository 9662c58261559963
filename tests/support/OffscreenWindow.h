#pragma once

#include "engine/runtime/Runtime.h"

#include <optional>
#include <string>

namespace quor::testing {

/// Opens the runtime's window offscreen at a design size and a density: what a test that draws
/// the whole window, overlay included, starts from. The failure, or nothing.
inline std::optional<std::string> openOffscreen(Runtime& runtime, int widthPoints, int heightPoints, int scale)
{
    RuntimeOptions options;
    options.offscreen = true;
    options.widthPoints = widthPoints;
    options.heightPoints = heightPoints;
    options.widthPixels = widthPoints * scale;
    options.heightPixels = heightPoints * scale;
    return runtime.open(options);
}

} // namespace quor::testing
