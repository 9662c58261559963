#pragma once

#include "engine/serial/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quor::io {

/// The file format of key/value stores: a header line with the entry count and a checksum of
/// the body, then one length-prefixed entry after another. Text is kept byte for byte, numbers
/// in their shortest exact decimal form. decode() refuses anything damaged as a whole.
class StoreCodec {
public:
    using Entries = std::map<std::string, serial::Value>;

    /// Text, bool, 32-bit integer, double and null; anything else cannot be stored.
    static bool isStorable(const serial::Value& value);
    /// Entries must all be storable.
    static std::string encode(const Entries& entries);
    static std::optional<Entries> decode(std::string_view bytes);
};

} // namespace quor::io
