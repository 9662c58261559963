#pragma once

namespace quor::common {

/// The AMF3 class aliases of the configuration and its records, each under its class name. The
/// keyed list registers them, with its own, before its first AMF3 read or write.
class DefAliases {
public:
    static void registerAll();
};

} // namespace quor::common
