#pragma once

#include "engine/serial/Xml.h"

#include <string>
#include <vector>

namespace quor::solitaire {

/// The names of the play events that quest rules listen to, raised by the quest tracker.
struct AchievementEvents {
    static constexpr const char* ON_PLANT = "PLANT";
    static constexpr const char* ON_RETIRE = "RETIRE";
    static constexpr const char* ON_FLIP = "FLIP";
    static constexpr const char* ON_REVEAL = "REVEAL";
    static constexpr const char* ON_RESCUE = "RESCUE";
    static constexpr const char* ON_SCORE = "SCORE";
    static constexpr const char* ON_WIN = "WIN";
    static constexpr const char* ON_FIRSTTURN = "FIRSTTURN";
    static constexpr const char* ON_GEM = "GEM";
};

/// One quest rule of the file "achievementdefs": its name, which the quest tracker evaluates, the
/// names of its parameters in order, and the event it listens to.
class AchievementDef : public AchievementEvents {
public:
    /// A count.
    static constexpr const char* PARAM_N = "N";
    /// A rank, 1 ace to 13 king.
    static constexpr const char* PARAM_CARD = "CARD";
    /// A suit digit, 1 diamonds, 2 clubs, 3 hearts, 4 spades.
    static constexpr const char* PARAM_SUIT = "SUIT";
    /// Seconds.
    static constexpr const char* PARAM_TIME = "TIME";
    /// A gem digit, 1 to 4 as the suits.
    static constexpr const char* PARAM_GEM = "GEM";

    AchievementDef() = default;
    explicit AchievementDef(const serial::XmlElement& element);

    std::string id;
    /// An absent attribute gives one empty name.
    std::vector<std::string> params{std::string()};
    /// "TURN", "GAME", "DECK" or "LIFE"; nothing reads it.
    std::string per;
    std::string on;

    /// The text split at every ",", empty pieces kept; one empty text for an empty one.
    static std::vector<std::string> splitParams(const std::string& text);
};

} // namespace quor::solitaire
