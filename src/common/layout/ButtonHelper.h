#pragma once

#include "common/ui/QuorButton.h"
#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quor::common {

/// Makes a button ready to use in one call: a new one in the "default" style unless one is given,
/// with its caption, its release handler and its place on top of a parent.
class ButtonHelper {
public:
    static constexpr std::string_view DEFAULT_BUTTON = "default";

    /// An absent or empty label leaves the button's caption as it was; a null parent adds it nowhere.
    static std::shared_ptr<QuorButton> createButton(display::DisplayObjectContainer* parent,
        const std::optional<std::string>& label = std::nullopt, std::function<void()> onRelease = {},
        std::shared_ptr<QuorButton> button = nullptr);
};

} // namespace quor::common
