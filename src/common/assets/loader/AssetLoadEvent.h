#pragma once

#include "core/platform/CacheContent.h"

#include <string>

namespace quor::common {

/// The end of one file's fetch, as the loader hands it to everyone waiting for the file.
struct AssetLoadEvent {
    core::CacheContent content;
    /// Where the file came from ("app:/…", an address, or empty for memory, the embedded set and
    /// local storage).
    std::string address;
};

} // namespace quor::common
