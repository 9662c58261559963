/*
 * Percent-encodes single URL values and decides whether a URL would carry data unencrypted to
 * another machine. The second check lowers the text, cuts out the authority, reduces it to the
 * host and compares that with the loopback names.
 */
#include "core/service/UrlValue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quor::core {

namespace {

constexpr std::string_view splitters = "/?#&=+% ";
constexpr unsigned char firstPrintable = 0x20;
constexpr unsigned char deleteChar = 0x7f;
constexpr int nibbleBits = 4;
constexpr unsigned char nibbleMask = 0x0f;
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr std::string_view plainScheme = "http://";
constexpr std::array<std::string_view, 3> loopbackHosts = {"localhost", "[::1]", "::1"};
constexpr std::string_view loopbackV4Prefix = "127.";

bool needsEncoding(unsigned char c)
{
    return c < firstPrintable || c >= deleteChar || splitters.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

/// The host of an authority, without user information or port.
std::string_view hostOf(std::string_view authority)
{
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host contains colons, so it is cut at "]" and not at the port's colon:
    // "[::1]:8080" gives "[::1]".
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

/// 127.x.y.z, written in digits: a name that merely starts so is another host.
bool isLoopbackV4(std::string_view host)
{
    return host.starts_with(loopbackV4Prefix) && std::all_of(host.begin(), host.end(), [](char c) {
        return c == '.' || std::isdigit(static_cast<unsigned char>(c));
    });
}

} // namespace

std::string UrlValue::encode(std::string_view value)
{
    std::string result;
    result.reserve(value.size());
    for (const char ch : value) {
        // Plain char may be signed; without the cast, a byte above 0x7f could be negative and give
        // a wrong index into hexDigits. The byte 0xC3 is split into 12 and 3 and written "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (!needsEncoding(c)) {
            result += ch;
            continue;
        }
        result += '%';
        result += hexDigits[c >> nibbleBits];
        result += hexDigits[c & nibbleMask];
    }
    return result;
}

bool UrlValue::isPlainToAnotherHost(std::string_view url)
{
    const auto text = lowered(url);
    std::string_view rest = text;
    if (!rest.starts_with(plainScheme)) {
        return false;
    }
    rest.remove_prefix(plainScheme.size());
    const auto host = hostOf(rest.substr(0, rest.find_first_of("/?#")));
    if (isLoopbackV4(host)) {
        return false;
    }
    return std::find(loopbackHosts.begin(), loopbackHosts.end(), host) == loopbackHosts.end();
}

} // namespace quor::core
