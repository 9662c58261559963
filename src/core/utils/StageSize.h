#pragma once

namespace quor::core {

/// What the scaling of the design size needs to know of the stage, in pixels: its present size
/// and the size it has in full screen (the display's). The application fills it from its stage
/// and the runtime: {stage.width, stage.height, runtime.screenWidth(), runtime.screenHeight()}.
struct StageSize {
    int width = 0;
    int height = 0;
    int fullScreenWidth = 0;
    int fullScreenHeight = 0;
};

} // namespace quor::core
