#pragma once

#include "engine/controls/TextInput.h"

#include <cstdint>
#include <string_view>

namespace quor::common {

/// The game's one look of a text field: white text on the inset skin of the "ingame" atlas, at
/// least 44 points square. It takes the look in its first arrival on the stage.
class QuorTextInput : public TextInput {
public:
    static constexpr double MIN_SIDE = 44;
    static constexpr double PADDING = 11;
    static constexpr std::int32_t SKIN_WIDTH = 132;
    static constexpr std::int32_t SKIN_HEIGHT = 44;
    static constexpr int FONT_SIZE = 18;
    static constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFF;
    static constexpr std::string_view FONT = "Helvetica";

protected:
    void initialize() override;
};

} // namespace quor::common
