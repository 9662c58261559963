#pragma once

#include <string>
#include <string_view>

namespace quor::pack {

/// Digests as lower-case hexadecimal. MD5 names the files the game fetches; SHA-256 keys the cache.
class Digest {
public:
    static std::string md5(std::string_view bytes);
    static std::string sha256(std::string_view bytes);
};

/// Builds a cache key from parts. Each part is framed by its length, so ("ab", "c") and ("a", "bc")
/// give different keys.
class KeyBuilder {
public:
    KeyBuilder& add(std::string_view part);
    KeyBuilder& add(double number);
    std::string key() const { return Digest::sha256(_text); }

private:
    std::string _text;
};

} // namespace quor::pack
