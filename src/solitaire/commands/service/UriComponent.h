#pragma once

#include <string>

namespace quor::solitaire {

/// Percent-encoding of a text that travels as one path segment.
class UriComponent {
public:
    UriComponent() = delete;

    /// UTF-8 bytes: letters, digits and - _ . ! ~ * ' ( ) stay, every other byte becomes "%" and
    /// two upper-case hexadecimal digits. A text made only of dots is encoded whole, since a
    /// segment of dots would otherwise be taken for a step in the path and squashed away.
    static std::string encode(const std::string& text);
};

} // namespace quor::solitaire
