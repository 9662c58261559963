#pragma once

#include <cstdint>
#include <string_view>

namespace quor::serial {

/// The type markers of AMF3, and the few constants of its headers that reader and writer share.
enum class Amf3Marker : std::uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUInt = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

namespace amf3 {

/// The largest U29 and the range of a 29-bit signed integer.
constexpr std::uint32_t maxU29 = 0x1FFFFFFF;
constexpr std::int32_t minInt29 = -0x10000000;
constexpr std::int32_t maxInt29 = 0x0FFFFFFF;
/// Lengths, counts and reference indexes are U29 shifted by one flag bit.
constexpr std::uint32_t maxLength = maxU29 >> 1;
/// Flags of an object header after its inline bit.
constexpr std::uint32_t inlineTraitsFlag = 0x02;
constexpr std::uint32_t externalizableFlag = 0x04;
constexpr std::uint32_t dynamicFlag = 0x08;
constexpr int sealedCountShift = 4;
constexpr int traitsReferenceShift = 2;

constexpr const char* arrayCollection = "flex.messaging.io.ArrayCollection";
constexpr const char* objectProxy = "flex.messaging.io.ObjectProxy";
/// The member under which a known externalizable object keeps the value it wraps.
constexpr const char* sourceMember = "source";

inline bool isKnownExternalizable(const std::string_view className)
{
    return className == arrayCollection || className == objectProxy;
}

} // namespace amf3

} // namespace quor::serial
