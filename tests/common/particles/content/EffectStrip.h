#pragma once

#include "engine/display/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace quor::common {

/// A picture for looking at an effect: its frames side by side, drawn over each background in a
/// row of its own, cut to the part of the stage that any frame covers.
class EffectStrip {
public:
    /// The folder that QUOR_EFFECT_STRIPS names, or none when strips are not asked for.
    static std::optional<std::string> folder();

    /// One frame: the effect drawn over black (which decides the cut) and over each background,
    /// in the order of the rows.
    void add(const display::Bitmap& bare, std::vector<display::Bitmap> overBackgrounds);
    /// The error, or nothing.
    std::optional<std::string> save(const std::string& path) const;

private:
    struct Box {
        int left;
        int top;
        int right;
        int bottom;
    };
    Box cut() const;

    std::vector<display::Bitmap> _bare;
    std::vector<std::vector<display::Bitmap>> _rows;
};

} // namespace quor::common
