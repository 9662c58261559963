/*
 * Removes the token in two passes: first by the query key, which works even when the token is not
 * known, then by its own text, plain and encoded.
 */
#include "core/service/TokenMask.h"

#include "core/service/UrlValue.h"

namespace quor::core {

namespace {

constexpr std::string_view tokenValueEnd = "&# \t\r\n\"'";

void cutTokenValues(std::string& text)
{
    const std::string key = "access_token=";
    // The key stays in the text, so the search resumes behind it; otherwise it would find the same
    // key forever.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        const auto start = at + key.size();
        const auto end = text.find_first_of(tokenValueEnd, start);
        text.erase(start, end == std::string::npos ? std::string::npos : end - start);
    }
}

void cutEvery(std::string& text, const std::string& secret)
{
    // An empty text is found at every position, so the loop below would never end.
    if (secret.empty()) {
        return;
    }
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.erase(at, secret.size());
    }
}

} // namespace

std::string TokenMask::apply(std::string text, const std::optional<std::string>& token)
{
    cutTokenValues(text);
    if (token) {
        cutEvery(text, *token);
        cutEvery(text, UrlValue::encode(*token));
    }
    return text;
}

} // namespace quor::core
