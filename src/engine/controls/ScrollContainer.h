#pragma once

#include "engine/controls/Scroller.h"

namespace quor {

/// A scroller whose content is the children given to it: its scroll range follows their bounds.
class ScrollContainer : public Scroller {
public:
    void addContent(std::shared_ptr<display::DisplayObject> child);
    void addContentAt(std::shared_ptr<display::DisplayObject> child, int index);
    void removeContent(const std::shared_ptr<display::DisplayObject>& child, bool dispose = false);
    int numContent() const { return viewPort()->numChildren(); }
    /// Measures the content again; call it when children moved or changed size.
    void contentChanged() { invalidate(Invalidation::Size); }
};

} // namespace quor
