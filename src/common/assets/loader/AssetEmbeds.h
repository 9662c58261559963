#pragma once

#include "core/platform/CacheContent.h"

#include <string>

namespace quor::common {

/// Pictures that are part of the program itself, by embed name (an asset id upper-cased with "."
/// and "/" turned into "_"). Each call makes a new, independent picture.
class IEmbeddedAssets {
public:
    virtual ~IEmbeddedAssets() = default;
    virtual bool has(const std::string& embedName) const = 0;
    /// Empty content when there is no such member.
    virtual core::CacheContent make(const std::string& embedName) const = 0;
};

} // namespace quor::common
