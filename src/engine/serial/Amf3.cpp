/*
 * Runs the AMF3 writer and reader for callers, with a new one for each call, so no reference
 * reaches across two calls.
 */
#include "engine/serial/Amf3.h"

#include "engine/serial/Amf3Reader.h"
#include "engine/serial/Amf3Writer.h"
#include "engine/serial/Errors.h"

namespace quor::serial {

std::vector<std::uint8_t> Amf3::encode(const Value& value, int maxDepth)
{
    Amf3Writer writer(maxDepth);
    writer.write(value);
    return writer.take();
}

Value Amf3::decode(std::span<const std::uint8_t> bytes, const Amf3Limits& limits)
{
    std::size_t position = 0;
    auto value = decodeAt(bytes, position, limits);
    // A shorter value is an error here, while decodeAt accepts it and reports where it ended.
    if (position != bytes.size()) {
        throw ParseError("AMF3 value of " + std::to_string(position) + " bytes is followed by "
            + std::to_string(bytes.size() - position) + " more");
    }
    return value;
}

Value Amf3::decodeAt(std::span<const std::uint8_t> bytes, std::size_t& position, const Amf3Limits& limits)
{
    if (bytes.size() > limits.maxBytes) {
        throw ParseError("AMF3 data of " + std::to_string(bytes.size()) + " bytes is longer than the limit of "
            + std::to_string(limits.maxBytes));
    }
    // A position equal to the size passes, and the reader then fails as truncated.
    if (position > bytes.size()) {
        throw ParseError("AMF3 read position " + std::to_string(position) + " lies past the end");
    }
    Amf3Reader reader(bytes, position, limits);
    auto value = reader.read();
    // Reached only after a successful read, so a throw leaves the caller's position unchanged.
    position = reader.position();
    return value;
}

} // namespace quor::serial
