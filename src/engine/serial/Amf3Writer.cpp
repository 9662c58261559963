/*
 * Turns a Value into AMF3 bytes by walking it recursively and appending to one output buffer. Each
 * compound value is a marker followed by either a reference to an earlier body or a header and its
 * contents. Texts, objects and traits are numbered as they are first written, and the reader
 * counts the same way, so every change to what takes a number must be made on both sides. Bodies
 * are numbered before their contents are written, which ends cycles with a reference.
 */
#include "engine/serial/Amf3Writer.h"

#include "engine/serial/Amf3Marker.h"
#include "engine/serial/Errors.h"

#include <bit>

namespace quor::serial {

namespace {

// One, two and three bytes of 7 bits each hold values below 2^7, 2^14 and 2^21.
constexpr std::uint32_t oneByteLimit = 0x80;
constexpr std::uint32_t twoByteLimit = 0x4000;
constexpr std::uint32_t threeByteLimit = 0x200000;
constexpr std::uint8_t continuationBit = 0x80;
constexpr std::uint32_t sevenBits = 0x7F;
constexpr std::uint32_t eightBits = 0xFF;
constexpr int bitsPerByte = 8;
constexpr std::size_t int32Bytes = 4;
constexpr std::size_t doubleBytes = 8;
// An inline text of length 0, (0 << 1) | 1. It also ends the named members of arrays and dynamic
// objects.
constexpr std::uint8_t emptyText = 0x01;
constexpr std::uint32_t inlineBit = 1;

std::uint8_t code(Amf3Marker marker)
{
    return static_cast<std::uint8_t>(marker);
}

/// What makes two objects share traits: class, dynamism, externalizability and sealed names.
std::string traitsKey(const Object& object, std::size_t sealedCount, bool externalizable)
{
    // The zero characters keep neighbouring names apart: without them, the sealed names "ab", "c"
    // and "a", "bc" would give one key.
    std::string key = object.className;
    key += '\0';
    key += object.dynamic ? 'd' : 's';
    key += externalizable ? 'e' : 'n';
    for (std::size_t i = 0; i < sealedCount; ++i) {
        key += '\0';
        key += object.members[i].first;
    }
    return key;
}

} // namespace

// Writes the shortest form, high bits first: 128 becomes 0x81 0x00. In the four-byte form the last
// byte carries 8 bits, so the shifts are 22, 15 and 8, and 0x200000 becomes 0x80 0xC0 0x80 0x00.
// The value must not exceed 29 bits, as higher bits would be lost or spoil the first byte.
void Amf3Writer::u29(std::uint32_t value)
{
    if (value < oneByteLimit) {
        _out.push_back(static_cast<std::uint8_t>(value));
    } else if (value < twoByteLimit) {
        _out.push_back(static_cast<std::uint8_t>((value >> 7) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(value & sevenBits));
    } else if (value < threeByteLimit) {
        _out.push_back(static_cast<std::uint8_t>((value >> 14) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(((value >> 7) & sevenBits) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(value & sevenBits));
    } else {
        _out.push_back(static_cast<std::uint8_t>((value >> 22) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(((value >> 15) & sevenBits) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(((value >> 8) & sevenBits) | continuationBit));
        _out.push_back(static_cast<std::uint8_t>(value & eightBits));
    }
}

void Amf3Writer::length(std::size_t count)
{
    // The flag bit takes one of the 29 bits, so a count may have 28. The check comes before the
    // cast to 32 bits, which could otherwise cut a large count short. A count of 5 is sent as (5
    // << 1) | 1 = 11.
    if (count > amf3::maxLength) {
        throw EncodeError("AMF3 cannot hold " + std::to_string(count) + " items or bytes in one value");
    }
    u29((static_cast<std::uint32_t>(count) << 1) | inlineBit);
}

void Amf3Writer::uint32(std::uint32_t value)
{
    // Goes from the highest byte to the lowest; the test before the decrement lets the unsigned
    // index stop at 0 without wrapping.
    for (std::size_t i = int32Bytes; i-- > 0;) {
        _out.push_back(static_cast<std::uint8_t>((value >> (i * bitsPerByte)) & eightBits));
    }
}

void Amf3Writer::float64(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = doubleBytes; i-- > 0;) {
        _out.push_back(static_cast<std::uint8_t>((bits >> (i * bitsPerByte)) & eightBits));
    }
}

void Amf3Writer::bytes(std::string_view value)
{
    _out.insert(_out.end(), value.begin(), value.end());
}

// A text seen before is sent as its index with the low bit clear, so the second text of the table
// becomes 0x02. The empty text returns early and takes no number, just as in the reader.
void Amf3Writer::text(std::string_view value)
{
    if (value.empty()) {
        _out.push_back(emptyText);
        return;
    }
    const std::string key(value);
    const auto found = _texts.find(key);
    if (found != _texts.end()) {
        u29(static_cast<std::uint32_t>(found->second << 1));
        return;
    }
    length(value.size());
    bytes(value);
    // The table size before the insertion is the new index, so numbering starts at 0.
    _texts.emplace(key, _texts.size());
}

// Returns true when the body was already written and the reference is all that is needed. Bodies
// are matched by address, so two equal but separate arrays are both written in full.
bool Amf3Writer::reference(const void* body)
{
    const auto found = _objects.find(body);
    if (found != _objects.end()) {
        u29(static_cast<std::uint32_t>(found->second << 1));
        return true;
    }
    // Numbered by a counter and not by the map's size, because dates take a number without an
    // entry. After one date, the first array has index 1 and is later sent as 0x02.
    _objects.emplace(body, _objectCount++);
    return false;
}

void Amf3Writer::writeValue(const Value& value, int depth)
{
    // Checked on entry, so values inside a container are tested at that container's depth plus
    // one. A cycle does not run into the limit, since meeting a body again writes only a
    // reference.
    if (depth > _maxDepth) {
        throw EncodeError("the value nests deeper than " + std::to_string(_maxDepth));
    }
    const auto& s = value.storage();
    if (value.isUndefined()) {
        marker(code(Amf3Marker::Undefined));
    } else if (value.isNull()) {
        marker(code(Amf3Marker::Null));
    } else if (const auto* b = std::get_if<bool>(&s)) {
        marker(code(*b ? Amf3Marker::True : Amf3Marker::False));
    } else if (value.isNumber()) {
        writeNumber(value);
    } else if (const auto* string = std::get_if<std::string>(&s)) {
        marker(code(Amf3Marker::String));
        text(*string);
    } else if (const auto* date = std::get_if<Date>(&s)) {
        writeDate(*date);
    } else if (value.isArray()) {
        writeArray(value.asArray(), depth + 1);
    } else if (value.isObject()) {
        writeObject(value.asObject(), depth + 1);
    } else if (const auto* mixed = std::get_if<std::shared_ptr<MixedArray>>(&s)) {
        writeMixedArray(**mixed, depth + 1);
    } else if (const auto* xml = std::get_if<std::shared_ptr<XmlText>>(&s)) {
        writeXml(**xml);
    } else if (const auto* byteArray = std::get_if<std::shared_ptr<ByteArray>>(&s)) {
        writeByteArray(**byteArray);
    } else if (const auto* vector = std::get_if<std::shared_ptr<TypedVector>>(&s)) {
        writeVector(**vector, depth + 1);
    } else if (const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&s)) {
        writeDictionary(**dictionary, depth + 1);
    }
}

void Amf3Writer::writeNumber(const Value& value)
{
    // An int32 outside the 29-bit range falls through and is sent as a double, which holds it
    // exactly.
    if (const auto* i = value.getIf<std::int32_t>(); i && *i >= amf3::minInt29 && *i <= amf3::maxInt29) {
        marker(code(Amf3Marker::Integer));
        // Clears the top three bits of a negative number's two's complement: -1 becomes
        // 0x1FFFFFFF, which the reader turns back into -1.
        u29(static_cast<std::uint32_t>(*i) & amf3::maxU29);
        return;
    }
    marker(code(Amf3Marker::Double));
    float64(value.toNumber());
}

void Amf3Writer::writeDate(const Date& date)
{
    marker(code(Amf3Marker::Date));
    // A date is a value here, but the reader still gives it a place in the object table.
    ++_objectCount;
    // Dates are written inline every time, even when the same one comes twice.
    u29(inlineBit);
    float64(date.ms);
}

void Amf3Writer::writeArray(const Array& array, int depth)
{
    marker(code(Amf3Marker::Array));
    if (reference(&array)) {
        return;
    }
    length(array.size());
    // An empty key at once says that there are no named members, so the reader makes a plain
    // Array.
    _out.push_back(emptyText);
    for (const auto& item : array) {
        writeValue(item, depth);
    }
}

// The header counts only the dense items, though the named ones are written first. With no named
// members sent, the bytes equal those of a plain array and are read back as an Array.
void Amf3Writer::writeMixedArray(const MixedArray& array, int depth)
{
    marker(code(Amf3Marker::Array));
    if (reference(&array)) {
        return;
    }
    length(array.dense.size());
    for (const auto& [key, item] : array.named) {
        // The empty key ends the named part, so a member of that name cannot be sent.
        if (!key.empty()) {
            text(key);
            writeValue(item, depth);
        }
    }
    _out.push_back(emptyText);
    for (const auto& item : array.dense) {
        writeValue(item, depth);
    }
}

void Amf3Writer::writeTraits(const Object& object, std::size_t sealedCount, bool externalizable)
{
    const auto key = traitsKey(object, sealedCount, externalizable);
    const auto found = _traits.find(key);
    if (found != _traits.end()) {
        // The index sits above the inline bit and a clear inline-traits flag, so traits 1 are sent
        // as (1 << 2) | 1 = 5.
        u29(static_cast<std::uint32_t>((found->second << amf3::traitsReferenceShift) | inlineBit));
        return;
    }
    _traits.emplace(key, _traits.size());
    if (sealedCount > (amf3::maxU29 >> amf3::sealedCountShift)) {
        throw EncodeError("AMF3 traits cannot hold " + std::to_string(sealedCount) + " members");
    }
    // A dynamic object with 2 sealed members gives 1 | 2 | 8 | (2 << 4) = 0x2B.
    std::uint32_t head = inlineBit | amf3::inlineTraitsFlag;
    head |= externalizable ? amf3::externalizableFlag : 0;
    head |= object.dynamic && !externalizable ? amf3::dynamicFlag : 0;
    head |= static_cast<std::uint32_t>(sealedCount) << amf3::sealedCountShift;
    u29(head);
    text(object.className);
    for (std::size_t i = 0; i < sealedCount; ++i) {
        text(object.members[i].first);
    }
}

// Sealed members are sent as values alone, in the order of the names in the traits. Those after
// them in a dynamic object are sent as name and value pairs.
void Amf3Writer::writeObject(const Object& object, int depth)
{
    marker(code(Amf3Marker::Object));
    if (reference(&object)) {
        return;
    }
    if (amf3::isKnownExternalizable(object.className)) {
        writeTraits(object, 0, true);
        const auto* source = object.find(amf3::sourceMember);
        // Only the source member of such a class is sent, and null stands in when it is absent,
        // because the reader expects exactly one value.
        writeValue(source ? *source : Value(nullptr), depth);
        return;
    }
    // Without dynamic members there is no place for extra names, so all members count as sealed.
    // The minimum keeps the index in range when a dynamic object has fewer members than its sealed
    // count, such as 3 sealed but 2 present.
    const auto sealedCount
        = object.dynamic ? std::min(object.sealedCount, object.members.size()) : object.members.size();
    writeTraits(object, sealedCount, false);
    for (std::size_t i = 0; i < sealedCount; ++i) {
        writeValue(object.members[i].second, depth);
    }
    if (!object.dynamic) {
        return;
    }
    for (std::size_t i = sealedCount; i < object.members.size(); ++i) {
        const auto& [key, member] = object.members[i];
        // An empty name would end the list early and make the reader take the following bytes for
        // something else.
        if (!key.empty()) {
            text(key);
            writeValue(member, depth);
        }
    }
    _out.push_back(emptyText);
}

void Amf3Writer::writeXml(const XmlText& xml)
{
    marker(code(xml.legacy ? Amf3Marker::XmlDocument : Amf3Marker::Xml));
    if (reference(&xml)) {
        return;
    }
    length(xml.text.size());
    // The content goes out raw and not through text(), so it takes no place in the text table; the
    // reader does the same.
    bytes(xml.text);
}

void Amf3Writer::writeByteArray(const ByteArray& byteArray)
{
    marker(code(Amf3Marker::ByteArray));
    if (reference(&byteArray)) {
        return;
    }
    length(byteArray.bytes.size());
    _out.insert(_out.end(), byteArray.bytes.begin(), byteArray.bytes.end());
}

void Amf3Writer::writeVector(const TypedVector& vector, int depth)
{
    // Indexed by the vector's kind, so the order here must follow the enumerators of
    // TypedVector::Kind.
    static constexpr Amf3Marker markers[]
        = {Amf3Marker::VectorInt, Amf3Marker::VectorUInt, Amf3Marker::VectorDouble, Amf3Marker::VectorObject};
    marker(code(markers[static_cast<int>(vector.kind)]));
    if (reference(&vector)) {
        return;
    }
    length(vector.items.size());
    _out.push_back(vector.fixed ? 1 : 0);
    if (vector.kind == TypedVector::Kind::Object) {
        // Only object vectors carry a type name, and it must come between the fixed flag and the
        // items.
        text(vector.typeName);
    }
    // Number items are converted to the vector's kind and written at a fixed width without
    // markers, while object items are full values.
    for (const auto& item : vector.items) {
        switch (vector.kind) {
        case TypedVector::Kind::Int:
            uint32(static_cast<std::uint32_t>(item.toInt32()));
            break;
        case TypedVector::Kind::UInt:
            uint32(item.toUInt32());
            break;
        case TypedVector::Kind::Double:
            float64(item.toNumber());
            break;
        case TypedVector::Kind::Object:
            writeValue(item, depth);
            break;
        }
    }
}

void Amf3Writer::writeDictionary(const Dictionary& dictionary, int depth)
{
    marker(code(Amf3Marker::Dictionary));
    if (reference(&dictionary)) {
        return;
    }
    length(dictionary.entries.size());
    _out.push_back(dictionary.weakKeys ? 1 : 0);
    for (const auto& [key, value] : dictionary.entries) {
        // Keys are written as full values, so a key may be an object and may itself be a
        // reference.
        writeValue(key, depth);
        writeValue(value, depth);
    }
}

} // namespace quor::serial
