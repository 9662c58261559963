#pragma once

#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"

#include <memory>
#include <string>

namespace quor::native {

/// A rounded button of the device panels: a caption centred on one colour. onTap (of the item)
/// fires when a press that began on it ends on it.
class OverlayButton : public OverlayRect {
public:
    OverlayButton(std::string caption, std::uint32_t colour, double width);

    const std::string& caption() const { return _caption; }

protected:
    void onCreate() override;

private:
    std::string _caption;
    std::shared_ptr<OverlayText> _label;
};

} // namespace quor::native
