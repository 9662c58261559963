/*
 * Turns AMF3 bytes into a Value by recursive descent from one type marker to the next. Primitive
 * reads move a shared position forward, and the compound readers build on them. Texts, objects and
 * traits are numbered in the order they are met, and later references are indexes into those
 * tables, so the order of insertion must match the writer's exactly. Containers enter the object
 * table before their contents are read, which lets a member refer back to its own container. A
 * parse error empties what was built before it leaves.
 */
#include "engine/serial/Amf3Reader.h"

#include "engine/serial/Amf3Marker.h"
#include "engine/serial/Errors.h"

#include <bit>
#include <cstring>

namespace quor::serial {

namespace {

constexpr std::uint8_t continuationBit = 0x80;
constexpr std::uint8_t sevenBits = 0x7F;
// Three lead bytes carry 7 bits each and a fourth carries 8, which gives 3 * 7 + 8 = 29 bits.
constexpr int u29LeadBytes = 3;
constexpr std::uint32_t int29SignBit = 0x10000000;
constexpr std::int64_t int29Span = 0x20000000;
constexpr int bitsPerByte = 8;
constexpr std::size_t int32Bytes = 4;
constexpr std::size_t doubleBytes = 8;
/// The least a dictionary entry takes: a key marker and a value marker.
constexpr std::size_t dictionaryEntryBytes = 2;

bool isInline(std::uint32_t head)
{
    return (head & 1u) != 0;
}

} // namespace

Amf3Reader::Amf3Reader(std::span<const std::uint8_t> bytes, std::size_t position, const Amf3Limits& limits)
    : _bytes(bytes), _position(position), _limits(limits)
{
}

void Amf3Reader::fail(const std::string& what) const
{
    throw ParseError("AMF3 at byte " + std::to_string(_position) + ": " + what);
}

void Amf3Reader::require(std::size_t count, std::size_t bytesEach) const
{
    // Dividing the remaining bytes avoids the overflow that count * bytesEach could have. With 20
    // bytes left and 8 for each item, 2 items pass and 3 fail.
    if (count > remaining() / bytesEach) {
        fail("declares " + std::to_string(count) + " items but " + std::to_string(remaining()) + " bytes remain");
    }
}

void Amf3Reader::countText(std::size_t bytes)
{
    // The sum runs over the whole read and counts a referenced text again at every use, since each
    // use makes a new copy.
    _textBytes += bytes;
    if (_textBytes > _limits.maxTextBytes) {
        fail("texts expand past the limit of " + std::to_string(_limits.maxTextBytes) + " bytes");
    }
}

std::uint8_t Amf3Reader::byte()
{
    if (remaining() == 0) {
        fail("truncated");
    }
    return _bytes[_position++];
}

// Reads the high bits first, and a clear top bit ends the number early: 0x81 0x00 gives (1 << 7) |
// 0 = 128. The fourth byte has no continuation flag, so all its 8 bits count and no number takes
// more than four bytes.
std::uint32_t Amf3Reader::u29()
{
    std::uint32_t value = 0;
    for (int i = 0; i < u29LeadBytes; ++i) {
        const auto b = byte();
        if ((b & continuationBit) == 0) {
            return (value << 7) | b;
        }
        value = (value << 7) | (b & sevenBits);
    }
    return (value << bitsPerByte) | byte();
}

std::uint32_t Amf3Reader::uint32()
{
    // One check covers all four bytes, so the loop can index without testing each one. The bytes
    // come most significant first.
    require(int32Bytes);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < int32Bytes; ++i) {
        value = (value << bitsPerByte) | _bytes[_position++];
    }
    return value;
}

double Amf3Reader::float64()
{
    require(doubleBytes);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < doubleBytes; ++i) {
        bits = (bits << bitsPerByte) | _bytes[_position++];
    }
    return std::bit_cast<double>(bits);
}

// The lowest bit of the head tells the two forms apart: 0x07 announces 3 inline bytes, and 0x02
// refers to text 1.
std::string Amf3Reader::text()
{
    const auto head = u29();
    const auto index = head >> 1;
    if (!isInline(head)) {
        if (index >= _texts.size()) {
            fail("text reference " + std::to_string(index) + " of " + std::to_string(_texts.size()));
        }
        countText(_texts[index].size());
        return _texts[index];
    }
    // Both checks come before the string is made, so a false length cannot cause a large
    // allocation or a read past the end.
    require(index);
    countText(index);
    std::string value(reinterpret_cast<const char*>(_bytes.data() + _position), index);
    _position += index;
    // The empty text is never sent by reference, so it takes no place in the table.
    if (!value.empty()) {
        _texts.push_back(value);
    }
    return value;
}

// Callers tell the two outcomes apart by whether found is still undefined, not by the returned
// length, because an inline length of 0 is legal. This works because no undefined value is ever
// put in the object table.
std::uint32_t Amf3Reader::header(Value& found)
{
    const auto head = u29();
    if (isInline(head)) {
        return head >> 1;
    }
    const auto index = head >> 1;
    if (index >= _objects.size()) {
        fail("object reference " + std::to_string(index) + " of " + std::to_string(_objects.size()));
    }
    found = _objects[index];
    return 0;
}

Value Amf3Reader::read()
{
    try {
        return readValue(0);
    } catch (const ParseError&) {
        discard();
        throw;
    }
}

void Amf3Reader::discard()
{
    // Every compound value the reader made is in the object table, so emptying each one cuts
    // every edge of every cycle.
    for (auto& made : _objects) {
        // The table still holds a handle to each body during the loop, so clearing one cannot
        // destroy another that is yet to be visited. Dates, XML and byte arrays hold no other
        // values and need no clearing.
        auto& s = made.storage();
        if (auto* array = std::get_if<std::shared_ptr<Array>>(&s)) {
            (*array)->clear();
        } else if (auto* object = std::get_if<std::shared_ptr<Object>>(&s)) {
            (*object)->members.clear();
        } else if (auto* mixed = std::get_if<std::shared_ptr<MixedArray>>(&s)) {
            (*mixed)->dense.clear();
            (*mixed)->named.clear();
        } else if (auto* vector = std::get_if<std::shared_ptr<TypedVector>>(&s)) {
            (*vector)->items.clear();
        } else if (auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&s)) {
            (*dictionary)->entries.clear();
        }
    }
    _objects.clear();
}

// The outermost value has depth 0, and containers read their contents one deeper. With a limit of
// 1, an empty array inside an array is read, but an item in that inner array would be at depth 2
// and fails.
Value Amf3Reader::readValue(int depth)
{
    if (depth > _limits.maxDepth) {
        fail("nests deeper than " + std::to_string(_limits.maxDepth));
    }
    const auto marker = static_cast<Amf3Marker>(byte());
    switch (marker) {
    case Amf3Marker::Undefined:
        return {};
    case Amf3Marker::Null:
        return nullptr;
    case Amf3Marker::False:
        return false;
    case Amf3Marker::True:
        return true;
    case Amf3Marker::Integer: {
        const auto raw = u29();
        const auto unsignedValue = static_cast<std::int64_t>(raw);
        // Undoes the 29-bit two's complement: 0x1FFFFFFF has the sign bit set and becomes
        // 536870911 - 536870912 = -1.
        const auto signedValue = (raw & int29SignBit) ? unsignedValue - int29Span : unsignedValue;
        return Value(signedValue);
    }
    case Amf3Marker::Double:
        return float64();
    case Amf3Marker::String:
        return text();
    case Amf3Marker::XmlDocument:
        return readXml(true);
    case Amf3Marker::Xml:
        return readXml(false);
    case Amf3Marker::Date:
        return readDate();
    case Amf3Marker::Array:
        return readArray(depth + 1);
    case Amf3Marker::Object:
        return readObject(depth + 1);
    case Amf3Marker::ByteArray:
        return readByteArray();
    case Amf3Marker::VectorInt:
        return readNumberVector(TypedVector::Kind::Int);
    case Amf3Marker::VectorUInt:
        return readNumberVector(TypedVector::Kind::UInt);
    case Amf3Marker::VectorDouble:
        return readNumberVector(TypedVector::Kind::Double);
    case Amf3Marker::VectorObject:
        return readObjectVector(depth + 1);
    case Amf3Marker::Dictionary:
        return readDictionary(depth + 1);
    }
    // Steps back so that the error names the position of the marker itself, not of the byte after
    // it.
    --_position;
    fail("unknown type marker " + std::to_string(static_cast<int>(marker)));
}

Value Amf3Reader::readXml(bool legacy)
{
    Value found;
    const auto length = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    require(length);
    auto xml = std::make_shared<XmlText>();
    xml->legacy = legacy;
    xml->text.assign(reinterpret_cast<const char*>(_bytes.data() + _position), length);
    _position += length;
    // XML takes a place in the object table, although its text takes none in the text table.
    _objects.emplace_back(xml);
    return Value(xml);
}

Value Amf3Reader::readDate()
{
    Value found;
    header(found);
    if (!found.isUndefined()) {
        return found;
    }
    const Value date(Date{float64()});
    // A date is numbered like a compound value; leaving it out would shift every later object
    // index.
    _objects.push_back(date);
    return date;
}

// The dense count comes first, then named pairs up to an empty key, then the dense items. An empty
// first key means there is no named part, and the result is a plain Array instead of a MixedArray.
Value Amf3Reader::readArray(int depth)
{
    Value found;
    const auto denseCount = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    // Each item takes at least its marker byte, so a count above the remaining bytes is false and
    // is refused before memory is reserved for it.
    require(denseCount);
    auto key = text();
    if (key.empty()) {
        auto array = std::make_shared<Array>();
        _objects.emplace_back(array);
        array->reserve(denseCount);
        for (std::uint32_t i = 0; i < denseCount; ++i) {
            array->push_back(readValue(depth));
        }
        return Value(array);
    }
    auto mixed = std::make_shared<MixedArray>();
    _objects.emplace_back(mixed);
    for (; !key.empty(); key = text()) {
        auto value = readValue(depth);
        mixed->named.emplace_back(std::move(key), std::move(value));
    }
    // Checked again because the named part has used up bytes since the first check.
    require(denseCount);
    mixed->dense.reserve(denseCount);
    for (std::uint32_t i = 0; i < denseCount; ++i) {
        mixed->dense.push_back(readValue(depth));
    }
    return Value(mixed);
}

// Above the inline bit, the head holds flags and a count. 0x05 has the inline-traits flag clear
// and refers to traits 5 >> 2 = 1. 0x2B has it set along with the dynamic flag, and declares 0x2B
// >> 4 = 2 sealed names. The returned reference points into the table and lasts only until the
// next traits are added.
const Amf3Reader::Traits& Amf3Reader::readTraits(std::uint32_t head)
{
    if ((head & amf3::inlineTraitsFlag) == 0) {
        const auto index = head >> amf3::traitsReferenceShift;
        if (index >= _traits.size()) {
            fail("traits reference " + std::to_string(index) + " of " + std::to_string(_traits.size()));
        }
        return _traits[index];
    }
    Traits traits;
    traits.externalizable = (head & amf3::externalizableFlag) != 0;
    traits.dynamic = !traits.externalizable && (head & amf3::dynamicFlag) != 0;
    // For an externalizable class the bits above the flag are ignored, and no member names follow.
    const auto sealedCount = traits.externalizable ? 0 : head >> amf3::sealedCountShift;
    traits.className = text();
    require(sealedCount);
    traits.sealed.reserve(sealedCount);
    for (std::uint32_t i = 0; i < sealedCount; ++i) {
        traits.sealed.push_back(text());
    }
    _traits.push_back(std::move(traits));
    return _traits.back();
}

Value Amf3Reader::readObject(int depth)
{
    // The head is read here and not through header(), because readTraits needs its flag bits.
    const auto head = u29();
    if (!isInline(head)) {
        const auto index = head >> 1;
        if (index >= _objects.size()) {
            fail("object reference " + std::to_string(index) + " of " + std::to_string(_objects.size()));
        }
        return _objects[index];
    }
    // A copy: reading members may add traits and move the table.
    const Traits traits = readTraits(head);
    auto object = std::make_shared<Object>();
    object->className = traits.className;
    object->dynamic = traits.dynamic;
    // Must come before any member is read, both for members that refer to this object and to keep
    // the numbering in step with the writer.
    _objects.emplace_back(object);
    if (traits.externalizable) {
        // An externalizable class defines its own body and the format gives no length for it, so
        // an unknown one cannot be skipped.
        if (!amf3::isKnownExternalizable(traits.className)) {
            fail("externalizable class '" + traits.className + "' is not known");
        }
        object->members.emplace_back(amf3::sourceMember, readValue(depth));
        object->sealedCount = 1;
        return Value(object);
    }
    // Traits taken by reference cost only a few bytes but may name many members, so their count is
    // checked against the bytes left for each object.
    require(traits.sealed.size());
    object->members.reserve(traits.sealed.size());
    for (const auto& name : traits.sealed) {
        // Each object gets its own copies of the sealed names, so these count towards the text
        // limit even when the traits are a reference.
        countText(name.size());
        auto value = readValue(depth);
        object->members.emplace_back(name, std::move(value));
    }
    object->sealedCount = traits.sealed.size();
    if (traits.dynamic) {
        // Name and value pairs follow the sealed values until an empty name.
        for (auto key = text(); !key.empty(); key = text()) {
            auto value = readValue(depth);
            object->set(key, std::move(value));
        }
    }
    return Value(object);
}

Value Amf3Reader::readByteArray()
{
    Value found;
    const auto length = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    require(length);
    auto bytes = std::make_shared<ByteArray>();
    // The range was checked by require above, so both iterators stay within the input.
    bytes->bytes.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_position),
        _bytes.begin() + static_cast<std::ptrdiff_t>(_position + length));
    _position += length;
    _objects.emplace_back(bytes);
    return Value(bytes);
}

Value Amf3Reader::readNumberVector(TypedVector::Kind kind)
{
    Value found;
    const auto count = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    auto vector = std::make_shared<TypedVector>();
    vector->kind = kind;
    vector->fixed = byte() != 0;
    _objects.emplace_back(vector);
    // The items have no markers, only a fixed width of 4 or 8 bytes. The check follows the flag
    // byte, so that this byte is not counted as room for items.
    require(count, kind == TypedVector::Kind::Double ? doubleBytes : int32Bytes);
    vector->items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (kind == TypedVector::Kind::Double) {
            vector->items.emplace_back(float64());
        } else if (kind == TypedVector::Kind::Int) {
            // Keeps the bit pattern, so 0xFFFFFFFF reads as -1.
            vector->items.emplace_back(static_cast<int>(std::bit_cast<std::int32_t>(uint32())));
        } else {
            vector->items.emplace_back(uint32());
        }
    }
    return Value(vector);
}

Value Amf3Reader::readObjectVector(int depth)
{
    Value found;
    const auto count = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    auto vector = std::make_shared<TypedVector>();
    vector->kind = TypedVector::Kind::Object;
    vector->fixed = byte() != 0;
    // The type name comes between the fixed flag and the items, and it enters the text table like
    // any other text.
    vector->typeName = text();
    _objects.emplace_back(vector);
    require(count);
    vector->items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Unlike the items of number vectors, each of these is a full value with its own marker,
        // and may nest.
        vector->items.push_back(readValue(depth));
    }
    return Value(vector);
}

Value Amf3Reader::readDictionary(int depth)
{
    Value found;
    const auto count = header(found);
    if (!found.isUndefined()) {
        return found;
    }
    auto dictionary = std::make_shared<Dictionary>();
    dictionary->weakKeys = byte() != 0;
    _objects.emplace_back(dictionary);
    // With 10 bytes left, at most 5 entries can follow, so a count of 6 is refused.
    require(count, dictionaryEntryBytes);
    dictionary->entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Key and value are read in separate statements because their order in the bytes is fixed.
        // A key can be any value, even a container.
        auto key = readValue(depth);
        auto value = readValue(depth);
        dictionary->entries.emplace_back(std::move(key), std::move(value));
    }
    return Value(dictionary);
}

} // namespace quor::serial
