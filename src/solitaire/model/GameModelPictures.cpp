/*
 * Translates the card and gem names used in texts into picture ids, and gem ids into names and
 * back. Card names are upper-cased, tested for the special forms, then split into a rank and a
 * suit symbol that are looked up in small tables. Nothing here touches a game's state, so the
 * lookups work without a game.
 */
#include "solitaire/model/GameModel.h"

#include <algorithm>
#include <cctype>

namespace quor::solitaire {

namespace {
constexpr std::string_view HEART = "\u2665";
constexpr std::string_view DIAMOND = "\u2666";
constexpr std::string_view SPADE = "\u2660";
constexpr std::string_view CLUB = "\u2663";
constexpr std::string_view GEM_PREFIX = "gem_";

// The letter serves names that carry a suit but no rank, and the digit completes a two-digit rank.
struct SuitMark {
    std::string_view symbol;
    const char* letter;
    const char* digit;
};

/// The order in which a name's suit symbols are looked for.
constexpr std::array<SuitMark, 4> SUIT_MARKS
    = {{{HEART, "h", "3"}, {DIAMOND, "d", "1"}, {SPADE, "s", "4"}, {CLUB, "c", "2"}}};

struct RankLetter {
    char letter;
    const char* rank;
};

constexpr std::array<RankLetter, 4> RANK_LETTERS = {{{'A', "01"}, {'J', "11"}, {'Q', "12"}, {'K', "13"}}};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string upper(std::string text)
{
    // The unsigned char parameter matters: suit symbols are multi-byte, and passing a negative
    // char to std::toupper is undefined.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives an empty string when no symbol is present, so a plain "GEM" becomes "gem".
std::string suitLetter(std::string_view name)
{
    for (const auto& mark : SUIT_MARKS) {
        if (contains(name, mark.symbol)) {
            return mark.letter;
        }
    }
    return "";
}

// Looks only at the start of the name and expects upper case. Nothing is returned for an empty
// name or one that starts with no rank.
std::optional<std::string> rankOf(std::string_view name)
{
    if (name.empty()) {
        return std::nullopt;
    }
    for (const auto& letter : RANK_LETTERS) {
        if (name.front() == letter.letter) {
            return letter.rank;
        }
    }
    // Must come before the single-digit test, which would read "10" as "01".
    if (name.size() > 1 && name[0] == '1' && name[1] == '0') {
        return "10";
    }
    if (name.front() >= '1' && name.front() <= '9') {
        return std::string("0") + name.front();
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> GameModel::getCardIdFromCardName(const std::optional<std::string>& name)
{
    if (!name) {
        return std::nullopt;
    }
    const auto text = upper(*name);
    if (text.starts_with("GEM")) {
        return "gem" + suitLetter(text);
    }
    if (text == "WIN") {
        return "win";
    }
    // A symbol alone has no rank and would be rejected by rankOf() below, so it is handled first:
    // "♥" gives "h".
    for (const auto& mark : SUIT_MARKS) {
        if (text == mark.symbol) {
            return mark.letter;
        }
    }
    auto rank = rankOf(text);
    if (!rank) {
        return std::nullopt;
    }
    // "K♠" joins "13" and "4" to "134", and "10♣" gives "102".
    for (const auto& mark : SUIT_MARKS) {
        if (contains(text, mark.symbol)) {
            return *rank + mark.digit;
        }
    }
    // A rank without a suit has its own picture: "Q" gives "12g".
    return *rank + "g";
}

std::optional<std::string> GameModel::getCardImageIdFromName(const std::optional<std::string>& name)
{
    const auto picture = getCardIdFromCardName(name);
    if (!picture) {
        return std::nullopt;
    }
    // "K♠" ends as "cards_00-134".
    return std::string(ATLAS_CARDS_00_ID) + "-" + *picture;
}

std::string GameModel::getIconGemImageIdFromGemId(std::int32_t gemId)
{
    // The range test comes before the array access, so zero, negative and too large ids give an
    // empty string.
    return gemId > 0 && gemId <= GEM_LIVES ? GEM_ICON_IDS[static_cast<std::size_t>(gemId)] : "";
}

std::string GameModel::getGemNameFromId(std::int32_t gemId)
{
    return gemId > 0 && gemId <= GEM_LIVES ? GEM_NAMES[static_cast<std::size_t>(gemId)] : "";
}

// Case is ignored and everything up to and including the first "gem_" is dropped, so "gem_Heart"
// becomes "heart" and gives 3. The rest must match in full: "hearts" gives -1.
std::int32_t GameModel::getIconGemIndexFromGemName(const std::string& name)
{
    auto text = lower(name);
    if (const auto at = text.find(GEM_PREFIX); at != std::string::npos) {
        text = text.substr(at + GEM_PREFIX.size());
    }
    for (std::int32_t gemId = GEM_DIAMONDS; gemId <= GEM_LIVES; ++gemId) {
        if (text == GEM_NAMES[static_cast<std::size_t>(gemId)]) {
            return gemId;
        }
    }
    return -1;
}

} // namespace quor::solitaire
