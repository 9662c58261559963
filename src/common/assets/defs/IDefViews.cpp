/*
 * Keeps the one shared IDefViews in a function-local static, null until install is called;
 * installing null empties it again.
 */
#include "common/assets/defs/IDefViews.h"

namespace quor::common {

namespace {

std::shared_ptr<IDefViews>& slot()
{
    static std::shared_ptr<IDefViews> views;
    return views;
}

} // namespace

std::shared_ptr<IDefViews> IDefViews::installed()
{
    return slot();
}

void IDefViews::install(std::shared_ptr<IDefViews> views)
{
    slot() = std::move(views);
}

} // namespace quor::common
