#include "core/service/QuorvaneReply.h"

#include "engine/serial/Json.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quor::core {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t\r\n\f\v";
/// Lower case: the page's first characters are compared without case. "<?xml" opens pages
/// written as XHTML.
constexpr std::array<std::string_view, 6> pageStarts = {"<html", "<!doctype", "<!--", "<head", "<body", "<?xml"};

bool startsWithoutCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
        [](char p, char t) { return p == static_cast<char>(std::tolower(static_cast<unsigned char>(t))); });
}

std::string_view withoutLead(std::string_view text)
{
    while (true) {
        if (text.starts_with(byteOrderMark)) {
            text.remove_prefix(byteOrderMark.size());
        } else if (!text.empty() && blanks.find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
        } else {
            return text;
        }
    }
}

} // namespace

serial::Value QuorvaneReply::parse(const serial::Value& value)
{
    if (value.isNullish() || (value.isString() && value.asString().empty())) {
        return serial::Value::object();
    }
    if (!value.isString()) {
        return value;
    }
    const auto& text = value.asString();
    if (text.front() == '{' || text.front() == '[') {
        return serial::Json::parse(text);
    }
    return value;
}

bool QuorvaneReply::isPage(std::string_view text)
{
    const auto start = withoutLead(text);
    return std::any_of(pageStarts.begin(), pageStarts.end(),
        [start](std::string_view page) { return startsWithoutCase(start, page); });
}

} // namespace quor::core
