#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace quor::display {
class Bitmap;
}
namespace quor::serial {
class XmlDocument;
}
namespace quor {
class Sound;
class Movie;
} // namespace quor

namespace quor::core {

using Bytes = std::vector<std::uint8_t>;

/// A record that local storage can keep and give back (a guest's wallet or progress, the free
/// reward timers). It is written as its qualified class name and its fields as one value.
class CacheRecord {
public:
    virtual ~CacheRecord() = default;
    /// Package path, "::", class name: the tag under which the cache file stores it.
    virtual std::string qualifiedClassName() const = 0;
    /// The record's fields, by name.
    virtual serial::Value toValue() const = 0;
};

/// What the memory cache holds under one id: one loaded file, decoded by its kind, or a record.
/// A copy shares the object; whoever receives it must not change it.
class CacheContent {
public:
    /// A picture with an alpha channel, or one that is opaque throughout.
    struct Picture {
        std::shared_ptr<display::Bitmap> bitmap;
        bool transparent = true;
        /// A display bitmap over the data (true) or the bare bitmap data: the two kinds a cache
        /// file tells apart.
        bool display = true;
    };

    CacheContent() = default;

    static CacheContent picture(std::shared_ptr<display::Bitmap> bitmap, bool transparent = true, bool display = true);
    static CacheContent xml(std::shared_ptr<const serial::XmlDocument> document);
    static CacheContent text(std::string text);
    static CacheContent bytes(Bytes bytes);
    static CacheContent bytes(std::shared_ptr<const Bytes> bytes);
    /// A decoded JSON document, a plain record or a list.
    static CacheContent value(serial::Value value);
    static CacheContent sound(std::shared_ptr<quor::Sound> sound);
    static CacheContent movie(std::shared_ptr<quor::Movie> movie);
    static CacheContent record(std::shared_ptr<const CacheRecord> record);

    bool empty() const { return std::holds_alternative<std::monostate>(_value); }
    explicit operator bool() const { return !empty(); }

    /// Each is null (or nullptr) when the content is of another kind.
    const Picture* asPicture() const { return std::get_if<Picture>(&_value); }
    std::shared_ptr<display::Bitmap> bitmap() const;
    std::shared_ptr<const serial::XmlDocument> xml() const;
    const std::string* text() const;
    std::shared_ptr<const Bytes> bytes() const;
    const serial::Value* value() const;
    std::shared_ptr<quor::Sound> sound() const;
    std::shared_ptr<quor::Movie> movie() const;
    std::shared_ptr<const CacheRecord> record() const;

    /// Whether two contents are the same shared object (not equal copies).
    bool sameAs(const CacheContent& other) const;

private:
    using Variant = std::variant<std::monostate, Picture, std::shared_ptr<const serial::XmlDocument>,
        std::shared_ptr<const std::string>, std::shared_ptr<const Bytes>, std::shared_ptr<const serial::Value>,
        std::shared_ptr<quor::Sound>, std::shared_ptr<quor::Movie>, std::shared_ptr<const CacheRecord>>;
    explicit CacheContent(Variant value) : _value(std::move(value)) { }
    Variant _value;
};

} // namespace quor::core
