/*
 * Collects raw return addresses when an error is made and turns them into text only when
 * toString() is called. capture() drops its own frames and those the caller asks to skip, and
 * frameLine() later looks up each address with dladdr. TracedError captures in its constructor, so
 * the stack is that of the place where the error was created.
 */
#include "engine/runtime/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include <fmt/core.h>

namespace quor {

namespace {

constexpr int OwnFrames = 1;
// Leaves out the TracedError constructor, so the trace starts at the code that made the error.
constexpr int ConstructorFrames = 1;

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

std::string frameLine(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        return fmt::format("\n    at {}", address);
    }
    // The offset from the module's load address stays the same wherever the module is loaded:
    // 0x7f0000001234 in a module at 0x7f0000000000 gives 0x1234.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::string module = info.dli_fname;
    if (const auto slash = module.rfind('/'); slash != std::string::npos) {
        module.erase(0, slash + 1);
    }
    if (!info.dli_sname) {
        return fmt::format("\n    at {}+{:#x}", module, offset);
    }
    return fmt::format("\n    at {} ({}+{:#x})", demangledName(info.dli_sname), module, offset);
}

} // namespace

[[gnu::noinline]] StackTrace StackTrace::capture(int skip) noexcept
{
    std::array<void*, MaxFrames> addresses{};
    const int taken = ::backtrace(addresses.data(), MaxFrames);
    // The caller's frame is found by its return address: a sanitizer adds frames of its own.
    const auto end = addresses.begin() + std::max(taken, 0);
    const auto caller = std::find(addresses.begin(), end, __builtin_return_address(0));
    // The caller's index equals the number of frames above it. With capture, caller, main, own is
    // 1, and a skip of 1 leaves only main.
    const auto own = caller == end ? OwnFrames : static_cast<int>(caller - addresses.begin());
    const int first = std::max(skip, 0) + own;
    StackTrace trace;
    if (taken <= first) {
        return trace;
    }
    try {
        trace._frames.assign(addresses.begin() + first, addresses.begin() + taken);
    } catch (const std::bad_alloc&) {
        // With no memory left an error still gets reported, without its stack.
    }
    return trace;
}

std::string StackTrace::toString() const
{
    std::string text;
    for (void* address : _frames) {
        text += frameLine(address);
    }
    return text;
}

TracedError::TracedError(const std::string& message)
    : std::runtime_error(message), _stack(StackTrace::capture(ConstructorFrames))
{
}

std::string demangledName(const char* mangled)
{
    if (!mangled) {
        return {};
    }
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, FreeDeleter> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

} // namespace quor
