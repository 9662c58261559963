#pragma once

#include "engine/serial/Value.h"

#include <string>
#include <string_view>

namespace quor::core {

/// How the game reads the text of a reply from its server. Captive portals and proxy logins
/// answer with a page of their own and a success status; those pages must never pass for a
/// reply.
class QuorvaneReply {
public:
    /// null or the empty text gives an empty record; a text that starts with "{" or "[" the JSON
    /// value it holds; anything else (a bare id, "OK", a text with leading blanks, a record) is
    /// returned unchanged. Throws serial::ParseError for a text that starts like JSON but is not.
    static serial::Value parse(const serial::Value& value);

    /// A page in place of a reply: markup at the start, whatever its casing, after any byte order
    /// mark and blanks.
    static bool isPage(std::string_view text);
};

} // namespace quor::core
