#include "common/ui/ScrollingScreenWithHeader.h"

namespace quor::common {

void ScrollingScreenWithHeader::onCreate()
{
    Control::onCreate();
    scrollContainer = create<ScrollContainer>();
}

void ScrollingScreenWithHeader::initialize()
{
    Control::initialize();
    addChild(scrollContainer);
    if (useHeader) {
        header = create<Header>();
        addChild(header);
    }
}

void ScrollingScreenWithHeader::draw()
{
    scrollContainer->setSize(width(), height() - HEADER_ROOM);
}

} // namespace quor::common
