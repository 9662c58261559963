#pragma once

#include <cstdint>

namespace quor::solitaire {

/// A child of a popup layer that is not a Popup but answers to hidePopup() all the same, such as
/// a quest popup: it carries an id of its own, and hiding it is the child's own business.
class IHasPopupId {
public:
    virtual ~IHasPopupId() = default;

    virtual std::int32_t popupId() const = 0;
    virtual void hide() = 0;
};

} // namespace quor::solitaire
