/*
 * Formats amounts and names for display and parses rectangles from text. The number conversions
 * come from the serial helpers and the character counts from the utf8 ones, so byte offsets and
 * character counts must not be mixed here. getFirstNameShortName drops words first and leaves the
 * final cut to getShortName.
 */
#include "core/utils/StringUtil.h"

#include "engine/serial/Value.h"
#include "engine/text/Utf8.h"

#include <stdexcept>
#include <vector>

namespace quor::core {

namespace {
constexpr std::size_t groupSize = 3;
constexpr int ellipsisSize = 2;
constexpr std::size_t rectanglePieces = 4;
constexpr std::size_t firstBreakableBlank = 3;

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        // Without a further separator end is npos, and substr limits the huge count to the rest of
        // the text. An empty text gives one empty piece.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::size_t characters(const std::string& text)
{
    return utf8::length(text);
}
} // namespace

std::string StringUtil::toMoney(double amount)
{
    auto text = serial::numberToText(amount);
    // Any other character means an exponent or a text that is not a plain decimal, where grouping
    // by threes would be wrong.
    if (text.find_first_not_of("-.0123456789") != std::string::npos) {
        return text;
    }
    std::string sign;
    if (text.starts_with('-')) {
        sign = "-";
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point);
    std::string groups;
    // "1234567" first gives ",567" with "1234" left, then ",234,567" with "1" left. The strict
    // comparison keeps "123" free of a leading comma.
    while (whole.size() > groupSize) {
        groups = "," + whole.substr(whole.size() - groupSize) + groups;
        whole.erase(whole.size() - groupSize);
    }
    return sign + whole + groups + fraction;
}

display::Rectangle StringUtil::toRectangle(const std::string& text)
{
    const auto pieces = split(text, ',');
    // Empty pieces count as well, so "1,2,3," passes with an empty fourth piece.
    if (pieces.size() != rectanglePieces) {
        throw std::invalid_argument("Invalid paramater [ " + text + " ] to StringUtils.toRectangle");
    }
    return {serial::textToNumber(pieces[0]), serial::textToNumber(pieces[1]), serial::textToNumber(pieces[2]),
        serial::textToNumber(pieces[3])};
}

std::string StringUtil::getShortName(const std::optional<std::string>& name, int sizeMax)
{
    if (!name || name->empty()) {
        return {};
    }
    // The negative case is tested first, as the cast would turn it into a huge limit.
    if (sizeMax < 0 || characters(*name) > static_cast<std::size_t>(sizeMax)) {
        const auto kept = static_cast<std::size_t>(std::max(0, sizeMax - ellipsisSize));
        return utf8::cut(*name, 0, kept) + "..";
    }
    return *name;
}

std::string StringUtil::getFirstNameShortName(const std::optional<std::string>& name, int sizeMax)
{
    if (!name) {
        return {};
    }
    std::string shortened = *name;
    const auto limit = static_cast<std::size_t>(std::max(0, sizeMax));
    if (characters(shortened) > limit) {
        // Entered only above the limit but repeated at it: with 12, "Maximilian A Lopez" becomes
        // "Maximilian A" (12) and then "Maximilian".
        do {
            const auto blank = shortened.rfind(' ');
            if (blank == std::string::npos || utf8::indexOf(shortened, blank) < firstBreakableBlank) {
                break;
            }
            shortened.erase(blank);
        } while (characters(shortened) >= limit);
    }
    // Still needed when the loop gave up early: "Al Montgomery-Smith" keeps its words and ends as
    // "Al Montgom..".
    return getShortName(shortened, sizeMax);
}

} // namespace quor::core
