/*
 * Brings atlas region names into one normal form and collects them, sorted, from the region data.
 */
#include "common/assets/defs/AtlasDef.h"

#include <algorithm>
#include <cctype>

namespace quor::common {

namespace {

constexpr std::string_view regionElement = "SubTexture";
constexpr std::string_view nameAttribute = "name";

} // namespace

std::string AtlasDef::normaliseName(const std::string& name)
{
    std::string normal = name;
    for (char& c : normal) {
        // "Red-Card" becomes "red_card".
        c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return normal;
}

void AtlasDef::parseNames(const serial::XmlElement& data)
{
    std::vector<std::string> collected;
    for (const auto& region : data.children(regionElement)) {
        collected.push_back(normaliseName(region.attribute(nameAttribute).value_or(std::string())));
    }
    // Duplicates stay, and a region without a name counts as an empty string. The assignment below
    // replaces the names of an earlier call.
    std::sort(collected.begin(), collected.end());
    names = std::move(collected);
}

} // namespace quor::common
