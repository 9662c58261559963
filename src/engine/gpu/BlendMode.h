#pragma once

namespace quor::gpu {

/// How a drawn colour meets the colour already there. Every colour is premultiplied by its alpha.
/// Auto takes the mode of the parent in the display tree; at the top it is Normal.
enum class BlendMode {
    Auto,
    None,
    Normal,
    Add,
    Multiply,
    Screen,
    Erase,
};

/// Sets the GL blend function of the mode (Auto as Normal).
void applyBlendMode(BlendMode mode);

} // namespace quor::gpu
