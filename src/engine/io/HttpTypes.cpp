/*
 * Judges a received reply by its status and looks up its headers by scanning them in list order.
 */
#include "engine/io/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace quor::io {

namespace {
constexpr int kFirstSuccess = 200;
constexpr int kPastSuccess = 300;

bool sameWithoutCase(const std::string& a, const std::string& b)
{
    // Bytes compare as unsigned char, since std::tolower is undefined for negative values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
} // namespace

bool HttpResponse::succeeded() const
{
    // 200 and 299 succeed; 300 and the initial 0 do not.
    return status >= kFirstSuccess && status < kPastSuccess;
}

std::optional<std::string> HttpResponse::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (sameWithoutCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace quor::io
