#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quor {

/// The return addresses of the calling thread's stack, taken cheaply and named only when asked.
/// Names come from the dynamic symbol table, so a program shows its own functions only when it
/// exports them (the runtime library asks its programs to); other frames show module and offset.
class StackTrace {
public:
    static constexpr int MaxFrames = 32;

    /// The stack of the caller, leaving out its innermost skip frames; never throws.
    static StackTrace capture(int skip = 0) noexcept;

    bool empty() const { return _frames.empty(); }
    std::size_t size() const { return _frames.size(); }
    /// One line a frame, innermost first, each line starting with a line break.
    std::string toString() const;

private:
    std::vector<void*> _frames;
};

/// An error that remembers the stack where it was made, so that a report names where it was
/// thrown rather than where it was caught.
class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& message);

    const StackTrace& stack() const { return _stack; }

private:
    StackTrace _stack;
};

/// The readable name of a type as the compiler mangled it ("std::runtime_error"); the mangled
/// text when it cannot be read.
std::string demangledName(const char* mangled);

} // namespace quor
