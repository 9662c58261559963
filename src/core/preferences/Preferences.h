#pragma once

#include "engine/serial/Value.h"

#include <string>

namespace quor::core {

/// The small settings that must survive a restart: user options, the configuration last used,
/// gift bookkeeping, reminder states. The device store "quorvanepreferences" (in the profile's
/// data folder) is read once, at the first call, into a memory copy; every change is written
/// through to the store before setProperty returns. Values are texts, booleans, numbers or null.
class Preferences {
public:
    static constexpr const char* STORE_NAME = "quorvanepreferences";

    /// The value held under id, or defaultValue when the key is absent or holds null. The default
    /// is not stored.
    static serial::Value getProperty(const std::string& id, const serial::Value& defaultValue = nullptr);
    /// Holds the value under id and writes that one key to the store. False, with a warning, when
    /// it did not reach the device (a list or an object, or a failed write); it is still held in
    /// memory for this run.
    static bool setProperty(const std::string& id, const serial::Value& value);

    /// Drops the memory copy, so that the next call reads the store again, as a new run of the
    /// application does.
    static void forget();
};

} // namespace quor::core
