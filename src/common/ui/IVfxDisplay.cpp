/*
 * Holds the one effect maker of the process; installing another replaces it, and an empty one
 * clears it.
 */
#include "common/ui/IVfxDisplay.h"

namespace quor::common {

namespace {

IVfxDisplay::Maker& slot()
{
    static IVfxDisplay::Maker maker;
    return maker;
}

} // namespace

const IVfxDisplay::Maker& IVfxDisplay::maker()
{
    return slot();
}

void IVfxDisplay::installMaker(Maker maker)
{
    slot() = std::move(maker);
}

} // namespace quor::common
