#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor::solitaire {

/// A screen that adds entries of its own to the options menu while it is the active screen; the
/// view root forwards the menu's questions to it.
class ICustomOptionsMenu {
public:
    virtual ~ICustomOptionsMenu() = default;

    /// The captions of the screen's entries, in order.
    virtual std::vector<std::string> getCustomOptionsMenu() = 0;
    /// The player chose the entry at index of the list last answered.
    virtual void onCustomOptionsMenu(std::int32_t index) = 0;
};

} // namespace quor::solitaire
