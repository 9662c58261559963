/*
 * Holds the installed platform in one function-local static; current returns a shared copy, which
 * outlives a later install.
 */
#include "core/platform/IPlatform.h"

namespace quor::core {

namespace {
std::shared_ptr<IPlatform>& slot()
{
    static std::shared_ptr<IPlatform> installed;
    return installed;
}
} // namespace

std::shared_ptr<IPlatform> Platform::current()
{
    return slot();
}

void Platform::install(std::shared_ptr<IPlatform> platform)
{
    slot() = std::move(platform);
}

} // namespace quor::core
