#pragma once

#include "engine/display/Geometry.h"

#include <optional>
#include <string>

namespace quor::core {

/// Texts shown to the player: coin amounts and player names cut to fit a label.
/// Names are counted and cut by characters, not bytes.
class StringUtil {
public:
    static constexpr int DEFAULT_NAME_SIZE = 12;

    /// The amount in its shortest decimal text, the whole part grouped in threes: 1234567.5 gives
    /// "1,234,567.5". A minus sign stays in front of the groups; a text in exponent form, as
    /// the shortest form of amounts from 1e21 up, is left as it is.
    static std::string toMoney(double amount);
    /// x, y, width and height from four numbers separated by ","; throws std::invalid_argument for
    /// any other count. A piece that is not a number reads as not-a-number.
    static display::Rectangle toRectangle(const std::string& text);
    /// An empty or missing name gives ""; a name longer than sizeMax characters its first
    /// sizeMax - 2 characters and ".."; any other name itself.
    static std::string getShortName(const std::optional<std::string>& name, int sizeMax = DEFAULT_NAME_SIZE);
    /// Drops trailing words until the name is shorter than sizeMax, but never at a blank among the
    /// first three characters, then cuts it as getShortName does.
    static std::string getFirstNameShortName(const std::optional<std::string>& name, int sizeMax = DEFAULT_NAME_SIZE);
};

} // namespace quor::core
