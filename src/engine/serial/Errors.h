#pragma once

#include <stdexcept>
#include <string>

namespace quor::serial {

/// What the JSON, XML and AMF3 readers throw for input they cannot read: truncated, malformed,
/// too deep, too large, or a reference to something that is not there. The message says what
/// and, where the reader knows it, at which byte or line.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value that a field cannot take, a key a class does not have, or a read of a write-only key.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the JSON and AMF3 writers throw for a value they cannot write: JSON meets a cycle, or
/// either meets nesting deeper than its limit.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quor::serial
