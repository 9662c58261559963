#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/Header.h"
#include "engine/controls/ScrollContainer.h"

#include <memory>
#include <string_view>

namespace quor::common {

/// A screen of the navigator that scrolls its content under an optional screen header. The scroll
/// container is made with the screen for subclasses to fill; the header only on initialisation,
/// and only when useHeader is still true then. Drawing sizes the scroll container to the screen,
/// less room for the header; placing either control is the subclass's business.
class ScrollingScreenWithHeader : public Control {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui::ScrollingScreenWithHeader";
    /// What the scroll container leaves of the screen's height.
    static constexpr double HEADER_ROOM = 70;

    bool useHeader = true;
    std::shared_ptr<Header> header;
    std::shared_ptr<ScrollContainer> scrollContainer;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
};

} // namespace quor::common
