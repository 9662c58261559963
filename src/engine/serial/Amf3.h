#pragma once

#include "engine/serial/ClassRegistry.h"
#include "engine/serial/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quor::serial {

struct Amf3Limits {
    static constexpr std::size_t defaultMaxBytes = 64u << 20;
    static constexpr int defaultMaxDepth = 512;
    /// Texts made by reference count again each time, so that a few bytes cannot expand into gigabytes.
    static constexpr std::size_t defaultMaxTextBytes = 256u << 20;

    std::size_t maxBytes = defaultMaxBytes;
    int maxDepth = defaultMaxDepth;
    std::size_t maxTextBytes = defaultMaxTextBytes;
};

/// The AMF3 encoding of Values, as the published format gives it, with its three reference
/// tables (texts, objects, traits) fresh for every value written or read.
/// Objects keep their className (the alias); ClassRegistry::makeRecord turns one of a registered
/// alias into its record class. References make cycles legal: a decoded object that holds itself
/// holds the same shared body, and keeps itself alive until a member is cleared.
/// Of the externalizable classes only "flex.messaging.io.ArrayCollection" and
/// "flex.messaging.io.ObjectProxy" are known; each reads as an object of that className whose one
/// member "source" is the value it wraps.
class Amf3 {
public:
    /// Integers within 29 bits are written as integers, other numbers as doubles; repeated texts,
    /// compound values and traits as references. Throws EncodeError past the nesting limit.
    static std::vector<std::uint8_t> encode(const Value& value, int maxDepth = Amf3Limits::defaultMaxDepth);

    /// Exactly one value filling the bytes. Throws ParseError for bytes that are truncated, have
    /// bytes left over, refer to nothing, declare more than the bytes hold, nest deeper than the
    /// limit, or name an externalizable class that is not known.
    static Value decode(std::span<const std::uint8_t> bytes, const Amf3Limits& limits = {});
    /// One value read at position, which moves past it; as decode otherwise.
    static Value decodeAt(std::span<const std::uint8_t> bytes, std::size_t& position, const Amf3Limits& limits = {});
};

/// Gives T an AMF3 class alias (see ClassRegistry::addAlias).
template <class T> void registerClassAlias(std::string alias)
{
    ClassRegistry::addAlias<T>(std::move(alias));
}

} // namespace quor::serial
