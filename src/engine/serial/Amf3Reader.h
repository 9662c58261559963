#pragma once

#include "engine/serial/Amf3.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quor::serial {

/// Reads one AMF3 value, with reference tables of its own. Every length and count is checked
/// against the bytes that remain before anything is made of it, and every index against its table.
class Amf3Reader {
public:
    Amf3Reader(std::span<const std::uint8_t> bytes, std::size_t position, const Amf3Limits& limits);

    /// Throws ParseError (see Amf3::decode), having first emptied what it made, so that the
    /// references of a broken message leave no cycle behind.
    Value read();
    std::size_t position() const { return _position; }

private:
    struct Traits {
        std::string className;
        bool dynamic = false;
        bool externalizable = false;
        std::vector<std::string> sealed;
    };

    [[noreturn]] void fail(const std::string& what) const;
    void discard();
    std::size_t remaining() const { return _bytes.size() - _position; }
    void require(std::size_t count, std::size_t bytesEach = 1) const;
    void countText(std::size_t bytes);

    std::uint8_t byte();
    std::uint32_t u29();
    std::uint32_t uint32();
    double float64();
    std::string text();
    /// Reads a header: a reference to the object table (found is then set), or the inline length.
    std::uint32_t header(Value& found);

    Value readValue(int depth);
    Value readXml(bool legacy);
    Value readDate();
    Value readArray(int depth);
    Value readObject(int depth);
    const Traits& readTraits(std::uint32_t head);
    Value readByteArray();
    Value readNumberVector(TypedVector::Kind kind);
    Value readObjectVector(int depth);
    Value readDictionary(int depth);

    std::span<const std::uint8_t> _bytes;
    std::size_t _position;
    Amf3Limits _limits;
    std::size_t _textBytes = 0;
    std::vector<std::string> _texts;
    std::vector<Value> _objects;
    std::vector<Traits> _traits;
};

} // namespace quor::serial
