#include "native/socialweb/WebForm.h"

#include <cctype>

namespace quor::native {

namespace {

constexpr const char* hexDigits = "0123456789ABCDEF";
constexpr unsigned highNibbleShift = 4;
constexpr unsigned nibbleMask = 0x0F;

bool unreserved(unsigned char byte)
{
    return std::isalnum(byte) != 0 || byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

} // namespace

std::string WebForm::component(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte)) {
            out += c;
            continue;
        }
        out += '%';
        out += hexDigits[byte >> highNibbleShift];
        out += hexDigits[byte & nibbleMask];
    }
    return out;
}

std::string WebForm::encode(const WebParams& params, const std::string& skip)
{
    std::string out;
    for (const auto& [name, value] : params) {
        if (!skip.empty() && name == skip) {
            continue;
        }
        if (!out.empty()) {
            out += '&';
        }
        out += component(name) + "=" + component(value);
    }
    return out;
}

} // namespace quor::native
