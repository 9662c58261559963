#pragma once

#include "common/assets/defs/AbstractDef.h"
#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObject.h"

#include <memory>
#include <string>

namespace quor::common {

/// One live widget as the layout editor sees it: its registry key, the widget (held weakly: the
/// widget's owner decides its life) and the record it was built from.
class ToolLabelRegistryMember {
public:
    /// The registry key, "QuorButton:default".
    std::string id;
    std::weak_ptr<display::DisplayObject> component;
    std::shared_ptr<AbstractDef> mydata;

    /// The widget drawn into a transparent bitmap, validated first; null when it is gone, has no
    /// size or no 2D engine runs.
    std::shared_ptr<display::Bitmap> toBitmap() const;
    /// Invalidates the widget when it is a control.
    void invalidate() const;
};

} // namespace quor::common
