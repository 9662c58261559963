/*
 * Turns JSON text into a Value and a Value back into compact JSON. Parsing is event driven: the
 * nlohmann parser calls a builder, which keeps the still open containers on a stack and adds each
 * new value to the innermost one. Writing is a recursive walk that appends to one string and
 * tracks the containers it is currently inside, which serves both the depth limit and the cycle
 * check. Failures in either direction surface as exceptions, and each call works with its own
 * builder or writer, so nothing carries over between calls.
 */
#include "engine/serial/Json.h"

#include "engine/serial/DateText.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace quor::serial {

namespace {

/// Builds Values straight from the parser's events, so key order survives and depth is checked
/// before anything deeper is made. The parser itself does not recurse.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ValueBuilder(int maxDepth) : _maxDepth(maxDepth) { }

    Value take() { return std::move(_root); }
    const std::string& error() const { return _error; }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    // The parser sends only integers with a leading minus here; the rest go to number_unsigned.
    bool number_integer(number_integer_t value) override { return put(Value(static_cast<std::int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // 2147483647 still becomes an int, while 2147483648 becomes a double. Doubles are exact
        // only up to 2^53, so 9007199254740993 reads as 9007199254740992.
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return put(static_cast<int>(value));
        }
        return put(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& value) override
    {
        // One pending key is enough even for nested objects: open() files a container under this
        // key before any inner key can overwrite it.
        _key = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        // A message already set by fail() is more specific, so it is kept. Returning false makes
        // sax_parse stop and return false.
        if (_error.empty()) {
            _error = "malformed JSON at byte " + std::to_string(position) + ": " + ex.what();
        }
        return false;
    }

private:
    bool fail(std::string message)
    {
        _error = std::move(message);
        return false;
    }

    bool put(Value value)
    {
        // No open container means this is the top-level value.
        if (_open.empty()) {
            _root = std::move(value);
            return true;
        }
        auto& parent = _open.back();
        if (parent.isArray()) {
            parent.asArray().push_back(std::move(value));
        } else {
            parent.asObject().set(_key, std::move(value));
        }
        return true;
    }

    bool open(Value container)
    {
        // Only containers count towards the depth. With a limit of 2, [[1]] passes, and a third
        // '[' fails because two containers are already open. A limit of 0 still admits a bare
        // number or string.
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            return fail("JSON nests deeper than " + std::to_string(_maxDepth));
        }
        // The container is attached to its parent while still empty and filled afterwards through
        // the handle on the stack. This works only because copies of a container Value refer to
        // the same container; if copying became deep, the parent would keep an empty one.
        put(container);
        _open.push_back(std::move(container));
        return true;
    }

    bool close()
    {
        // Drops only the stack's handle; the container already sits in its parent or in _root.
        _open.pop_back();
        return true;
    }

    int _maxDepth;
    Value _root;
    std::vector<Value> _open;
    std::string _key;
    std::string _error;
};

class Writer {
public:
    explicit Writer(int maxDepth) : _maxDepth(maxDepth) { }

    std::string take() { return std::move(_out); }
    void write(const Value& value);

private:
    void writeNumber(double number);
    void writeText(std::string_view text);
    void writeDate(double ms);
    void writeList(const Array& items);
    void writeObject(const std::vector<std::pair<std::string, Value>>& members);
    void writeBytes(const std::vector<std::uint8_t>& bytes);
    void writeDictionary(const Dictionary& dictionary);
    void enter(const void* address);
    void leave(const void* address);

    int _maxDepth;
    std::string _out;
    // Addresses of the containers on the current path, not of all those visited. Its size is
    // therefore the current depth.
    std::unordered_set<const void*> _open;
};

// Must be paired with leave() around the writing of a container's contents. Since write() recurses
// through every nested container, this limit also bounds the call stack. The depth test comes
// first, so a cycle longer than the limit is reported as too deep.
void Writer::enter(const void* address)
{
    if (static_cast<int>(_open.size()) >= _maxDepth) {
        throw EncodeError("the value nests deeper than " + std::to_string(_maxDepth));
    }
    if (!_open.insert(address).second) {
        throw EncodeError("the value contains itself and cannot be written as JSON");
    }
}

void Writer::leave(const void* address)
{
    // Without this, a container that is merely shared, such as the same list stored under two
    // keys, would be reported as containing itself.
    _open.erase(address);
}

void Writer::writeNumber(double number)
{
    // numberToText would give "NaN" or "Infinity" here, which JSON has no literals for.
    _out += std::isfinite(number) ? numberToText(number) : "null";
}

void Writer::writeText(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    constexpr unsigned char firstPrintable = 0x20;
    _out += '"';
    for (char c : validUtf8(text)) {
        switch (c) {
        case '"':
            _out += "\\\"";
            break;
        case '\\':
            _out += "\\\\";
            break;
        case '\b':
            _out += "\\b";
            break;
        case '\f':
            _out += "\\f";
            break;
        case '\n':
            _out += "\\n";
            break;
        case '\r':
            _out += "\\r";
            break;
        case '\t':
            _out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < firstPrintable) {
                _out += "\\u00";
                _out += hex[static_cast<unsigned char>(c) >> 4];
                _out += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                _out += c;
            }
        }
    }
    _out += '"';
}

void Writer::writeDate(double ms)
{
    const auto iso = dateToIso(ms);
    if (iso.empty()) {
        _out += "null";
        return;
    }
    writeText(iso);
}

void Writer::writeList(const Array& items)
{
    const void* address = &items;
    enter(address);
    _out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            _out += ',';
        }
        // A list keeps a slot for an undefined item so that later items hold their index: 1,
        // undefined, 3 becomes [1,null,3].
        if (items[i].isUndefined()) {
            _out += "null";
        } else {
            write(items[i]);
        }
    }
    _out += ']';
    leave(address);
}

void Writer::writeObject(const std::vector<std::pair<std::string, Value>>& members)
{
    const void* address = &members;
    enter(address);
    _out += '{';
    // The comma depends on what has been written, not on the position, because skipped members may
    // come first: with a undefined and b set to 1, the result is {"b":1}.
    bool first = true;
    for (const auto& [name, member] : members) {
        if (member.isUndefined()) {
            continue;
        }
        if (!first) {
            _out += ',';
        }
        first = false;
        writeText(name);
        _out += ':';
        write(member);
    }
    _out += '}';
    leave(address);
}

// Bytes cannot hold other values, so there is no enter() here and a byte array does not count
// towards the depth.
void Writer::writeBytes(const std::vector<std::uint8_t>& bytes)
{
    _out += '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            _out += ',';
        }
        _out += std::to_string(bytes[i]);
    }
    _out += ']';
}

void Writer::writeDictionary(const Dictionary& dictionary)
{
    // Keys are turned into text in a temporary list so that writeObject can do the rest, including
    // leaving out undefined values.
    std::vector<std::pair<std::string, Value>> members;
    for (const auto& [key, value] : dictionary.entries) {
        members.emplace_back(key.toText(), value);
    }
    const void* address = &dictionary;
    // The temporary list has a new address on each visit, so writeObject's own check could not
    // notice a dictionary that contains itself; the dictionary's address can. Each dictionary thus
    // uses two levels of depth: with a limit of 4, two nested ones fit and a third throws.
    enter(address);
    writeObject(members);
    leave(address);
}

void Writer::write(const Value& value)
{
    // The get_if branches yield pointers into this storage, so containers are visited in place and
    // keep the stable addresses that enter() relies on.
    const auto& s = value.storage();
    if (value.isNullish()) {
        _out += "null";
    } else if (const auto* b = std::get_if<bool>(&s)) {
        _out += *b ? "true" : "false";
    } else if (value.isNumber()) {
        writeNumber(value.toNumber());
    } else if (const auto* text = std::get_if<std::string>(&s)) {
        writeText(*text);
    } else if (const auto* date = std::get_if<Date>(&s)) {
        writeDate(date->ms);
    } else if (value.isArray()) {
        writeList(value.asArray());
    } else if (value.isObject()) {
        writeObject(value.asObject().members);
    } else if (const auto* mixed = std::get_if<std::shared_ptr<MixedArray>>(&s)) {
        // Of a mixed array, the dense part alone is written, as a plain list.
        writeList((*mixed)->dense);
    } else if (const auto* vector = std::get_if<std::shared_ptr<TypedVector>>(&s)) {
        writeList((*vector)->items);
    } else if (const auto* bytes = std::get_if<std::shared_ptr<ByteArray>>(&s)) {
        writeBytes((*bytes)->bytes);
    } else if (const auto* xml = std::get_if<std::shared_ptr<XmlText>>(&s)) {
        writeText((*xml)->text);
    } else if (const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&s)) {
        writeDictionary(**dictionary);
    }
}

} // namespace

Value Json::parse(std::string_view text, const JsonLimits& limits)
{
    // Checked before any parsing, so oversized text costs nothing; text of exactly maxBytes is
    // accepted.
    if (text.size() > limits.maxBytes) {
        throw ParseError("JSON text of " + std::to_string(text.size()) + " bytes is longer than the limit of "
            + std::to_string(limits.maxBytes));
    }
    ValueBuilder builder(limits.maxDepth);
    // Returns false both for malformed text and when a builder callback refuses to go on. Text
    // left over after the first value also counts as malformed, so a filled _root alone does not
    // mean success.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        throw ParseError(builder.error().empty() ? std::string("malformed JSON") : builder.error());
    }
    return builder.take();
}

std::string Json::write(const Value& value, int maxDepth)
{
    Writer writer(maxDepth);
    writer.write(value);
    return writer.take();
}

} // namespace quor::serial
