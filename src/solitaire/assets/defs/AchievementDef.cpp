/*
 * Reads one quest rule from its XML element, taking an absent attribute as empty text and cutting
 * the parameter names at commas.
 */
#include "solitaire/assets/defs/AchievementDef.h"

namespace quor::solitaire {

AchievementDef::AchievementDef(const serial::XmlElement& element)
    : id(element.attribute("id").value_or("")),
      params(splitParams(element.attribute("params").value_or(""))),
      per(element.attribute("per").value_or("")),
      on(element.attribute("on").value_or(""))
{
}

std::vector<std::string> AchievementDef::splitParams(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        if (comma == std::string::npos) {
            // The rest after the last comma, even when empty: "N,CARD" gives "N" and "CARD", "N,"
            // gives "N" and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace quor::solitaire
