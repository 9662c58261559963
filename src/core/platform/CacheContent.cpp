/*
 * Wraps each kind of loaded object in one variant and hands it back by kind. The factories turn a
 * null pointer into empty content, so content built from a pointer has an object behind it, and
 * the getters answer null for another kind. Text, bytes and values move into shared constant
 * objects, so copying a content copies no data.
 */
#include "core/platform/CacheContent.h"

namespace quor::core {

namespace {
template <class T, class Variant> T heldOr(const Variant& value)
{
    // A null result means another kind is held; the default pointer then stands for "not this
    // kind".
    const auto* held = std::get_if<T>(&value);
    return held ? *held : T{};
}
} // namespace

CacheContent CacheContent::picture(std::shared_ptr<display::Bitmap> bitmap, bool transparent, bool display)
{
    // A picture around a null bitmap would count as non-empty, and the file codec dereferences the
    // bitmap unchecked.
    if (!bitmap) {
        return {};
    }
    return CacheContent(Picture{std::move(bitmap), transparent, display});
}

CacheContent CacheContent::xml(std::shared_ptr<const serial::XmlDocument> document)
{
    if (!document) {
        return {};
    }
    return CacheContent(std::move(document));
}

CacheContent CacheContent::text(std::string text)
{
    // An empty text is still content: the pointer is set, so empty() answers false.
    return CacheContent(std::make_shared<const std::string>(std::move(text)));
}

CacheContent CacheContent::bytes(Bytes bytes)
{
    return CacheContent(std::make_shared<const Bytes>(std::move(bytes)));
}

CacheContent CacheContent::bytes(std::shared_ptr<const Bytes> bytes)
{
    if (!bytes) {
        return {};
    }
    // Shares the caller's array, where the overload above moves the bytes into a new one.
    return CacheContent(std::move(bytes));
}

CacheContent CacheContent::value(serial::Value value)
{
    // Not checked for null: even a null value makes non-empty content.
    return CacheContent(std::make_shared<const serial::Value>(std::move(value)));
}

CacheContent CacheContent::sound(std::shared_ptr<quor::Sound> sound)
{
    if (!sound) {
        return {};
    }
    return CacheContent(std::move(sound));
}

CacheContent CacheContent::movie(std::shared_ptr<quor::Movie> movie)
{
    if (!movie) {
        return {};
    }
    return CacheContent(std::move(movie));
}

CacheContent CacheContent::record(std::shared_ptr<const CacheRecord> record)
{
    if (!record) {
        return {};
    }
    return CacheContent(std::move(record));
}

std::shared_ptr<display::Bitmap> CacheContent::bitmap() const
{
    const auto* picture = asPicture();
    return picture ? picture->bitmap : nullptr;
}

std::shared_ptr<const serial::XmlDocument> CacheContent::xml() const
{
    return heldOr<std::shared_ptr<const serial::XmlDocument>>(_value);
}

const std::string* CacheContent::text() const
{
    // The returned pointer is borrowed and lasts only while this content or a copy of it holds the
    // text.
    const auto* held = std::get_if<std::shared_ptr<const std::string>>(&_value);
    return held ? held->get() : nullptr;
}

std::shared_ptr<const Bytes> CacheContent::bytes() const
{
    return heldOr<std::shared_ptr<const Bytes>>(_value);
}

const serial::Value* CacheContent::value() const
{
    const auto* held = std::get_if<std::shared_ptr<const serial::Value>>(&_value);
    return held ? held->get() : nullptr;
}

std::shared_ptr<quor::Sound> CacheContent::sound() const
{
    return heldOr<std::shared_ptr<quor::Sound>>(_value);
}

std::shared_ptr<quor::Movie> CacheContent::movie() const
{
    return heldOr<std::shared_ptr<quor::Movie>>(_value);
}

std::shared_ptr<const CacheRecord> CacheContent::record() const
{
    return heldOr<std::shared_ptr<const CacheRecord>>(_value);
}

bool CacheContent::sameAs(const CacheContent& other) const
{
    // Equal indexes guarantee that the std::get below finds the same alternative and cannot throw.
    if (_value.index() != other._value.index()) {
        return false;
    }
    return std::visit(
        [&other](const auto& mine) {
            using Held = std::decay_t<decltype(mine)>;
            const auto& theirs = std::get<Held>(other._value);
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<Held, Picture>) {
                // The flags do not count: one bitmap wrapped as transparent and as opaque is the
                // same content.
                return mine.bitmap == theirs.bitmap;
            } else {
                // Compares addresses, so two contents built separately from the text "a" differ,
                // while a copy of either matches its source.
                return mine == theirs;
            }
        },
        _value);
}

} // namespace quor::core
