#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quor::serial {

/// Writes one AMF3 value, with reference tables of its own: a text, compound value or traits
/// met again is written as a reference, which is also what makes a cyclic value finite.
class Amf3Writer {
public:
    explicit Amf3Writer(int maxDepth) : _maxDepth(maxDepth) { }

    /// Throws EncodeError (see Amf3::encode).
    void write(const Value& value) { writeValue(value, 0); }
    std::vector<std::uint8_t> take() { return std::move(_out); }

private:
    void marker(std::uint8_t value) { _out.push_back(value); }
    void u29(std::uint32_t value);
    void length(std::size_t count);
    void uint32(std::uint32_t value);
    void float64(double value);
    void text(std::string_view value);
    void bytes(std::string_view value);
    /// Writes the reference when the body was written before and answers true; otherwise gives
    /// it the next place in the object table.
    bool reference(const void* body);

    void writeValue(const Value& value, int depth);
    void writeNumber(const Value& value);
    void writeDate(const Date& date);
    void writeArray(const Array& array, int depth);
    void writeMixedArray(const MixedArray& array, int depth);
    void writeObject(const Object& object, int depth);
    void writeTraits(const Object& object, std::size_t sealedCount, bool externalizable);
    void writeXml(const XmlText& xml);
    void writeByteArray(const ByteArray& bytes);
    void writeVector(const TypedVector& vector, int depth);
    void writeDictionary(const Dictionary& dictionary, int depth);

    int _maxDepth;
    std::vector<std::uint8_t> _out;
    std::unordered_map<std::string, std::size_t> _texts;
    std::unordered_map<const void*, std::size_t> _objects;
    std::size_t _objectCount = 0;
    std::unordered_map<std::string, std::size_t> _traits;
};

} // namespace quor::serial
